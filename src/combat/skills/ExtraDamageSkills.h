#pragma once
// Skills that deal damage of their own besides the blow. A pawn they kill is
// announced at once, as a kill by skill damage.
#include "combat/skills/SkillKinds.h"

namespace tarnel {

class ReboundDamageSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class SparkAttackSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class HolyPressureSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class PunctureSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class BloodBladeSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

}  // namespace tarnel
