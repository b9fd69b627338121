#pragma once
// Skills by which a kill may raise a stat for good. The fight announces the
// bonus; the board puts it into the player record, so it outlives the run.
#include "combat/skills/SkillKinds.h"

namespace tarnel {

class GrowthStatSkill : public ActionListenerSkill {
  protected:
    // Listens for kills; each gives a 15 % chance of a bonus of the skill's
    // value. Called from Init, once the id is set.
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
