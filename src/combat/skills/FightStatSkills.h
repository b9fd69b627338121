#pragma once
// Skills that change a stat during a fight, under their own id as source.
#include "combat/skills/SkillKinds.h"

namespace tarnel {

// Each blow lowers the struck pawn's defense for good.
class ArmorBreakSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

// Raises crit only while the blow's damage is computed, and only against a
// pawn at 90 % of its health or more, as the description promises.
class SneakAttackSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

// A kill raises attack for the next blow only; kills do not stack.
class HonorOfWarSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

}  // namespace tarnel
