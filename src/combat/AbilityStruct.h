#pragma once
// What one skill remembers on one pawn. The skill objects are shared by every
// pawn, so all per-pawn state of a skill lives here.
#include <cstdint>

namespace tarnel {

struct AbilityStruct {
    int32_t skillId = 0;
    // For interval skills: time gathered towards the next run.
    float remainingTimer = 0;
    // Copies of the skill the pawn carries.
    int32_t amount = 0;
    // The skill's strength: the sum of its per-copy values.
    double value = 0;
};

}  // namespace tarnel
