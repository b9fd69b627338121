#pragma once
// What a fight (and a pawn) announces, in the order it happens, for whoever
// shows it. The rules change the pawns themselves; an outcome only tells of
// a change.
#include <cstdint>

#include "engine/core/Math.h"
#include "model/Enums.h"

namespace tarnel {

class Pawn;

enum class FightOutcomeKind {
    Strike,       // actor's blow reaches target (before the dodge roll)
    Crit,         // actor's blow is a critical hit
    Dodge,        // actor dodged the blow; `at` is the effect's offset
    Hit,          // actor is hit by a blow of `amount`, about to take it
    Damage,       // actor took `amount`; `at` (when `hasAt`) is the hit effect's offset
    Heal,         // actor healed `amount` (the amount asked for, before the cap)
    Health,       // actor's health is now `amount`
    Stun,         // actor is stunned; `at` is the effect's offset
    SkillEffect,  // skill `skillId` gave actor `amount` of `stat` for good
    Kill,         // actor killed target; `bySkill` when by a skill's own damage
    Loot,         // actor, an enemy, fell and leaves its loot
    HeroDeath,    // actor, the hero, fell
    Refresh,      // actor's stats changed: whatever shows it shows it anew
    Weapon,       // actor took up or put down its weapon (its weaponSpriteLoc)
};

struct FightOutcome {
    FightOutcomeKind kind = FightOutcomeKind::Strike;
    // Seconds on the fight's clock.
    double time = 0;
    Pawn* actor = nullptr;
    Pawn* target = nullptr;
    double amount = 0;
    engine::Vec3 at{};
    bool hasAt = false;
    bool bySkill = false;
    int32_t skillId = 0;
    StatType stat = StatType::Hp;
};

}  // namespace tarnel
