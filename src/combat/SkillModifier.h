#pragma once
// One grant of a skill to a pawn.
#include <cstdint>

namespace tarnel {

struct SkillModifier {
    int32_t skill_id = 0;
    int32_t level = 0;
    // Equipment slot 0 ... 11 for skills of equipment, -1 for the hero's base skill.
    int32_t source = 0;
};

}  // namespace tarnel
