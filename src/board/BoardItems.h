#pragma once
// What the hero meets on the board besides a fight: board items, weapons,
// and the chest that stands where an enemy would.
#include <memory>

#include "engine/core/Task.h"

namespace tarnel {

class Enemy;
class Hero;
class Item;
class MapManager;
class Weapon;

struct BoardItems {
    // The board's hero fights the enemy, or opens it when its card is the chest.
    static void PlayBattleEntities(MapManager& board, const std::shared_ptr<Enemy>& enemy);
    // The board's hero uses a board item by its effect name; started and not
    // awaited, its later steps run as the record's operations complete, and
    // those that act on the board do nothing once it is gone.
    static engine::Task<void> ConsumeItem(MapManager& board, std::shared_ptr<Item> item);
    // Takes the weapon when it beats the hero's; a hero without one takes any
    // weapon that does damage.
    static void GrabWeapon(const std::shared_ptr<Hero>& hero,
                           const std::shared_ptr<Weapon>& weapon);
    static void ShowChoseSkillUI() {}
};

}  // namespace tarnel
