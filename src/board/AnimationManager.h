#pragma once
// Builds the timed sequences of the board's animation queue.
#include "engine/services/ModuleRegistry.h"

namespace tarnel {

class Card;

class AnimationManager : public engine::IModule {
public:
    // One sequence: the target leaves, the hero's line slides after it, a pause.
    void PlayMoveHeroToCard(Card* hero, Card* card);
};

}  // namespace tarnel
