#pragma once
// Builds the timed sequences of the board's animation queue.
#include "engine/services/ModuleRegistry.h"
#include "model/Enums.h"

namespace tarnel {

class Card;

class AnimationManager : public engine::IModule {
  public:
    // One sequence: the target leaves, the hero's line slides after it, a pause.
    void PlayMoveHeroToCard(Card* hero, Card* card);
    // A sequence that only waits.
    void PlayInterval(float interval);
    // The chest shakes and shows itself open.
    void PlayOpenChest(Card* cardTouched);
    // A killed enemy's card flips and is cleared for its loot; with `isPickup`
    // the loot is taken at once, as if the player had selected the card.
    void PlayDropLoot(Card* card, int level, ItemRarity rarity, bool isPickup);
    // The board folds away card by card, the hero's last; then the record
    // stores the death and GameOver is sent.
    void PlayHeroDeath();
};

}  // namespace tarnel
