#pragma once
// The board's calls into the modules of the record, energy, combat and
// movement, each reached through the module registry. A module that is not
// running (a test board, a headless tool) gives the neutral answer.
#include <memory>

namespace tarnel {

class AnimationManager;
class Card;
class Hero;
class MovementManager;

struct BoardRules {
    static bool OfflineRewardDone();
    static bool CheckEnergy(int amount);
    static void ConsumeEnergy(int amount);
    static bool IsInventoryFull(int count);
    static bool CanUpgradeInventory();
    static void FightEnemy(const std::shared_ptr<Hero>& hero, Card* card);
    static void ConsumeItem(const std::shared_ptr<Hero>& hero, Card* card);
    static void GrabWeapon(const std::shared_ptr<Hero>& hero, Card* card);
    static AnimationManager* Animation();
    static MovementManager* Movement();
};

}  // namespace tarnel
