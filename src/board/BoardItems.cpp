/*
 * Carries out what happens when the hero meets a chest, an enemy, a board item or a weapon.
 * Consume chooses a branch by the item's effect string and runs as a coroutine, so each reward
 * waits for the player's record to finish the one before. Fights go to CombatManager, while the
 * chest's offer, the question at the stairs and the change of scene go out as events. The answer
 * at the stairs may come much later, so it holds board and hero weakly and checks both before
 * acting.
 */
#include "board/BoardItems.h"

#include "board/AnimationManager.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/CombatManager.h"
#include "combat/Pawn.h"
#include "engine/core/Random.h"
#include "model/LocalizationUtils.h"
#include "model/SceneEventDefine.h"
#include "model/UIEventDefine.h"
#include "player/GameDataManager.h"
#include "player/ItemManager.h"
#include "ui/PanelActions.h"

namespace tarnel {

namespace {
// Throws if the module or its record is missing, so callers use gameUserData() without a check of
// their own.
GameDataManager& Data() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData())
        throw std::runtime_error("item consumption needs the player record");
    return *data;
}

// Coins, then lucky stars, each tip sent once its operation has completed.
engine::Task<void> GainCoinsAndStars() {
    GameDataManager& data = Data();
    // A draw of 4 at enemy level 25 gives 4 + 2 + 1 = 7 coins.
    const int coins =
        engine::Random::Global().Range(3, 6) + data.gameUserData()->enemy_level / 10 + 1;
    const int32_t coinsAdded = co_await data.AddCoins(coins, true);
    // A set tips_toggle silences the tip. The number shown is what the record reports as added,
    // not what was asked for.
    if (!data.gameUserData()->tips_toggle) ui::Tip("获得{0}金币", coinsAdded);
    const int stars = engine::Random::Global().Range(3, 6);
    const int32_t starsAdded = co_await data.AddDiamonds(stars, true);
    if (!data.gameUserData()->tips_toggle) ui::Tip("获得{0}幸运星", starsAdded);
}

// The dropped piece goes to the inventory, or is sold at once when its
// rarity is within the auto-sale setting; the kept-item tip always shows.
engine::Task<void> PickUpDrop(std::string uid) {
    GameDataManager& data = Data();
    GameDataManager::PickedItem picked = co_await data.PickupItem(uid);
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    // A missing ItemManager ends in the same exception as an unknown item id, and by then the
    // pickup has already completed.
    const ItemProductData* product =
        items ? items->GetItemProductData(picked.item->item_id) : nullptr;
    if (!product)
        throw std::runtime_error("no catalogue entry for item " +
                                 std::to_string(picked.item->item_id));
    const int32_t autoSell = data.gameUserData()->auto_sell;
    // Relies on the order of ItemType: whatever comes up to Sheild counts as equipment and may be
    // sold.
    const bool equipment =
        static_cast<int32_t>(product->item_type) <= static_cast<int32_t>(ItemType::Sheild);
    // A negative setting turns selling off; a setting of 1 sells rarities 0 and 1 and keeps 2 and
    // above.
    if (equipment && autoSell >= 0 && autoSell >= static_cast<int32_t>(product->rarity)) {
        if (!data.gameUserData()->tips_toggle) ui::Tip("获得{0}", product->DisplayName());
        const int32_t coins = co_await data.SaleItem(picked.item->uid);
        // Shown whatever tips_toggle says, since the piece is gone from the inventory.
        ui::Tip("自动出售获得{0}金币", coins);
    } else {
        ui::Tip("获得{0}", product->DisplayName());
    }
    if (picked.equipped) ui::RefreshHeroEquipments();
}

engine::Task<void> OpenChest() {
    // The draw is requested before the sound and awaited after it, so the sound does not wait for
    // the record.
    engine::Task<ItemUserDataList> drop = Data().DropChestGroupEuipments();
    ui::PlaySound("chest");
    ItemUserDataList offer = co_await std::move(drop);
    UIEventDefine::ChooseItem::SendEventMessage(std::move(offer));
}

engine::Task<void> DescendLayer() {
    // The scene changes once the record has entered the next layer; if that throws, the event is
    // not sent.
    co_await Data().EnterNextLayer();
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
}

// The answer may come late: a hero who has died since, or a board that was
// replaced meanwhile, must not take the stairs, or death's step back is undone.
bool StillOnTheStairs(const std::weak_ptr<MapManager>& board, const std::weak_ptr<Hero>& asked) {
    const std::shared_ptr<Hero> hero = asked.lock();
    const std::shared_ptr<MapManager> map = board.lock();
    // Comparing the pointers rejects the answer if the board has been given another hero.
    return hero && hero->IsAlive() && map && map->Hero == hero;
}

void AskToDescend(std::weak_ptr<MapManager> board, std::weak_ptr<Hero> hero) {
    ui::PlaySound("coin_pickup");
    UIEventDefine::Confirm::SendEventMessage(
        LocalizationUtils::GetTranslation("是否进入下一层").value_or(""),
        [board = std::move(board), hero = std::move(hero)](const std::string& button) {
            // Any other button leaves the hero on this layer.
            if (button == "GreenButton" && StillOnTheStairs(board, hero)) DescendLayer().Forget();
        },
        2);
}

// The board is held by its handle: the coroutine may resume after it is gone.
engine::Task<void> Consume(std::weak_ptr<MapManager> board, std::shared_ptr<Hero> hero,
                           std::shared_ptr<Item> item) {
    if (!item) co_return;
    // Refers into the item, which the coroutine's own shared pointer keeps alive across the waits.
    // An effect matching no branch does nothing.
    const std::string& effect = item->Effect;
    if (effect == "Coin") {
        ui::PlaySound("coin_pickup");
        co_await GainCoinsAndStars();
    } else if (effect == "DropItem") {
        ui::PlaySound("coin_pickup");
        co_await GainCoinsAndStars();
        // For a dropped piece StringValue holds the uid that the record knows it by.
        co_await PickUpDrop(item->StringValue);
    } else if (effect == "Chest") {
        co_await OpenChest();
    } else if (effect == "Heal") {
        if (hero) hero->Heal(item->Value);
        ui::PlaySound("bottle");
    } else if (effect == "Shop") {
        ui::PlaySound("bottle");
    } else if (effect == "ChoseSkill") {
        BoardItems::ShowChoseSkillUI();
    } else if (effect == "Mine") {
        AskToDescend(std::move(board), hero);
    }
}
}  // namespace

void BoardItems::PlayBattleEntities(MapManager& board, const std::shared_ptr<Enemy>& enemy) {
    if (!board.Hero || !enemy) return;
    Card* card = enemy->card;
    // A chest is an enemy to the board, told apart by its card's name. It is not fought, even when
    // no animation module is there to open it.
    if (card && card->Name == "Chest") {
        if (auto* animation = engine::ModuleRegistry::TryGetInstance<AnimationManager>()) {
            animation->PlayOpenChest(board, card);
            // The final true asks for automatic pickup without looking at the player's setting.
            animation->PlayDropLoot(board, card, enemy->Level, enemy->Rarity, true);
        }
        return;
    }
    CombatManager::PlayAttackTarget(board.Hero, enemy);
}

engine::Task<void> BoardItems::ConsumeItem(MapManager& board, std::shared_ptr<Item> item) {
    // Handle and hero are taken now, so the coroutine keeps no reference to the board.
    return Consume(board.Handle(), board.Hero, std::move(item));
}

void BoardItems::GrabWeapon(const std::shared_ptr<Hero>& hero,
                            const std::shared_ptr<Weapon>& weapon) {
    if (!hero || !weapon) return;
    // A hero without a weapon holds, in effect, one of no damage.
    const double current = hero->Weapon ? hero->Weapon->value : 0;
    // An equal weapon is not taken: with 5 in hand, another 5 just plays the coin sound and a 6
    // replaces it.
    if (current < weapon->Damage) {
        ui::PlaySound("weapon_pickup");
        hero->AddWeapon(weapon->Name, weapon->Effect, weapon->Damage, ItemRarity::Common,
                        weapon->spriteLoc, weapon->SoundPrefix);
    } else {
        ui::PlaySound("coin_pickup");
    }
}

}  // namespace tarnel
