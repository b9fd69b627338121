#pragma once
// Skills that scale a blow: on the striker's side after its damage was
// computed, or on the struck pawn's side before it takes it.
#include "combat/skills/SkillKinds.h"

namespace tarnel {

class ThumpSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class FirstHandSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

// Reads the struck pawn's record, which is flagged when that pawn did not
// open the exchange.
class SecondHandSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class DownAttackSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class UpDefenseSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class OneShotKillSkill : public ActionListenerSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

}  // namespace tarnel
