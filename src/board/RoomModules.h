#pragma once
// The board's calls into the modules of the record, energy, combat and
// movement, each reached through the module registry. A module that is not
// running (a test board, a headless tool) gives the neutral answer.
namespace tarnel {

class AnimationManager;
class Card;
class MapManager;
class MovementManager;

struct BoardRules {
    static bool OfflineRewardDone();
    static bool CheckEnergy(int amount);
    static void ConsumeEnergy(int amount);
    static bool IsInventoryFull(int count);
    static bool CanUpgradeInventory();
    // The board's hero meets what the card holds.
    static void FightEnemy(MapManager& board, Card* card);
    static void ConsumeItem(MapManager& board, Card* card);
    static void GrabWeapon(const MapManager& board, Card* card);
    static AnimationManager* Animation();
    static MovementManager* Movement();
};

}  // namespace tarnel
