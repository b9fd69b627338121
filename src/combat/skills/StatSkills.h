/*
 * Declares skills that differ only in their texts, stat, modifier kind and strength; the attaching
 * and detaching come from ModifyStatSkill.
 */
#pragma once
// Skills that are a lasting modifier of one stat.
#include "combat/skills/SkillKinds.h"

namespace tarnel {

// Unique, so a second copy leaves the chance at 25.
class StunSkill : public ModifyStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class DoubleHitSkill : public ModifyStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class GoldenHandSkill : public ModifyStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

// Copies add up: three attached make a bonus of 30 %, and losing one leaves 20 %.
class AddAttackSkill : public ModifyStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class AddMaxHealSkill : public ModifyStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

class AddDefenseSkill : public ModifyStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

// Adds points to the drop stat, unlike the percentage modifiers above it.
class HuntForTreasureSkill : public ModifyStatSkill {
  public:
    void Init() override;
    double GetValue(int32_t level) const override;
};

}  // namespace tarnel
