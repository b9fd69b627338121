#pragma once
// The hero's loadout as the live player record holds it: the permanent
// bonuses, the equipped pieces (with the catalogue's item type and skill)
// and the kept health. Installed while the record's module runs.
#include "combat/HeroLoadout.h"

namespace tarnel {

class RecordLoadout : public HeroLoadout {
  public:
    std::vector<double> Bonuses() const override;
    std::optional<WornPiece> Worn(int32_t slot) const override;
    std::optional<double> KeptHealth() const override;
};

}  // namespace tarnel
