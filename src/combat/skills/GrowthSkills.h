#pragma once
// Skills by which a kill may raise a stat for good: the bonus goes into the
// player record and so outlives the run.
#include "combat/skills/SkillKinds.h"

namespace tarnel {

class GrowthStatSkill : public ActionListenerSkill {
  protected:
    // Listens for kills; each gives a 15 % chance of a bonus of the skill's value.
    void Grow(StatType stat);
};

class GrowthAttackSkill : public GrowthStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class GrowthDefenseSkill : public GrowthStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class GrowthHealthSkill : public GrowthStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

}  // namespace tarnel
