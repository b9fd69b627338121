#pragma once
// Builds the timed sequences of a board's animation queue. Each is queued on
// the board it is given, which kills what it still holds when it goes, so the
// steps may keep the board and its cards.
#include "engine/services/ModuleRegistry.h"
#include "model/Enums.h"

namespace tarnel {

class Card;
class MapManager;

class AnimationManager : public engine::IModule {
  public:
    // One sequence: the target leaves, the hero's line slides after it, a pause.
    void PlayMoveHeroToCard(MapManager& board, Card* hero, Card* card);
    // A sequence that only waits.
    void PlayInterval(MapManager& board, float interval);
    // The chest shakes and shows itself open.
    void PlayOpenChest(MapManager& board, Card* cardTouched);
    // A killed enemy's card flips and is cleared for its loot; with `isPickup`
    // the loot is taken at once, as if the player had selected the card.
    void PlayDropLoot(MapManager& board, Card* card, int level, ItemRarity rarity, bool isPickup);
    // The board folds away card by card, the hero's last; then the record
    // stores the death and GameOver is sent.
    void PlayHeroDeath(MapManager& board);
};

}  // namespace tarnel
