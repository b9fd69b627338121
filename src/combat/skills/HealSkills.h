#pragma once
// Skills that heal their carrier.
#include "combat/skills/SkillKinds.h"

namespace tarnel {

class VampireSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class BloodlustSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class WarSoulSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

// Every hero's regeneration. It heals by the carrier's own level, not the
// grant's, so it grows with the player.
class BaseHealSkill : public IntervalUpdateSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
    // {1} is the interval.
    std::optional<std::string> GetDesc(int32_t level) const override;

  protected:
    std::optional<ActionStruct> OnIntervalUpdate(ActionStruct record,
                                                 AbilityStruct& state) const override;
};

}  // namespace tarnel
