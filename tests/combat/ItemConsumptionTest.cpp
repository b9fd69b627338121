/*
 * Lets a running game consume board items made by hand and checks what comes out: the player's
 * record, the tips, the sounds played and the events sent. A test builds an item, passes it to
 * BoardItems and runs a few frames, because consumption is a task that is started and not awaited.
 * Listeners set up beforehand keep the last confirm question, the last offered item list and a
 * count of scene changes, so a test can read them or answer the question later. Dropped equipment
 * takes a second path, through the record's drop list to the inventory or a sale.
 */
#include <gtest/gtest.h>

#include "../RunningGame.h"
#include "board/BoardItems.h"
#include "combat/CombatManager.h"
#include "engine/core/Random.h"
#include "model/SceneEventDefine.h"
#include "player/ItemManager.h"

namespace tarnel {
namespace {

// The game is declared before the event group, so it is built first and destroyed last.
class ItemConsumptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The event is copied so that a test can still call its buttonAction after the dispatch
        // has returned.
        events.AddListener<UIEventDefine::Confirm>([this](const engine::IEventMessage& m) {
            confirm = static_cast<const UIEventDefine::Confirm&>(m);
        });
        events.AddListener<UIEventDefine::ChooseItem>([this](const engine::IEventMessage& m) {
            offer = static_cast<const UIEventDefine::ChooseItem&>(m).itemList;
        });
        events.AddListener<SceneEventDefine::ChangeToGameScene>(
            [this](const engine::IEventMessage&) { sceneChanges++; });
        // Tests compare the tips as a whole list, so anything gathered before this point has to
        // go.
        run.tips.clear();
        run.game.audio.played.clear();
    }
    // The effect string picks what consumption does. The value stays 0 in the tests whose expected
    // result does not rest on it.
    static std::shared_ptr<Item> MakeItem(const std::string& effect, int value = 0) {
        auto item = std::make_shared<Item>();
        item->Init(ItemRarity::Common, 1, value, "测试", effect, "", nullptr);
        return item;
    }
    // A dropped piece lying on the board, as map generation leaves it.
    std::shared_ptr<Item> DroppedPiece(int32_t itemId) {
        // The board item carries just the uid. The data itself lies in drop_items, where it is
        // looked up by that uid, so both halves are needed.
        auto owned = run.Data().CreateNewItem(itemId);
        run.Record().drop_items.push_back(owned);
        auto item = MakeItem("DropItem");
        item->StringValue = owned->uid;
        return item;
    }
    int32_t EquipmentOf(ItemRarity rarity) {
        // Any product of the rarity will do, so the first is taken; at() throws if the catalogue
        // has none.
        return run.Module<ItemManager>().GetProductDataByRarity(rarity).at(0).id;
    }
    std::string NameOf(int32_t itemId) {
        return run.Module<ItemManager>().GetItemProductData(itemId)->DisplayName();
    }
    bool Owns(const std::string& uid) {
        for (const auto& item : run.Record().inventory_items)
            if (item->uid == uid) return true;
        return false;
    }
    void Consume(std::shared_ptr<Item> item) {
        // Forget leaves the task running by itself, and the three frames give it time to finish
        // before the test looks.
        BoardItems::ConsumeItem(run.Map(), std::move(item)).Forget();
        run.game.Frames(3);
    }
    bool Played(const std::string& prefix) {
        // A prefix is enough, so a clip whose name goes on after the given text counts too.
        for (const auto& clip : run.game.audio.played)
            if (clip.starts_with(prefix)) return true;
        return false;
    }

    testing::RunningGame run;
    engine::EventGroup events;
    // Empty until a question is asked, so tests assert it before they call the button action.
    std::optional<UIEventDefine::Confirm> confirm;
    UIEventDefine::ItemList offer;
    int sceneChanges = 0;
};

TEST_F(ItemConsumptionTest, CoinsGrowWithTheLayerAndLuckyStarsDoNot) {
    run.Record().enemy_level = 25;
    // The amounts are random, so thirty drops are checked against the ranges, each by its
    // difference from the totals just before it.
    for (int i = 0; i < 30; ++i) {
        run.tips.clear();
        const int32_t coins = run.Record().coins, stars = run.Record().diamonds;
        Consume(MakeItem("Coin"));
        const int32_t gainedCoins = run.Record().coins - coins,
                      gainedStars = run.Record().diamonds - stars;
        ASSERT_GE(gainedCoins, 6);
        ASSERT_LE(gainedCoins, 8);
        ASSERT_GE(gainedStars, 3);
        ASSERT_LE(gainedStars, 5);
        // The whole list is compared, so the coin tip must come first, the star tip second, and
        // nothing else may appear.
        EXPECT_EQ(run.tips,
                  (std::vector<std::string>{"获得" + std::to_string(gainedCoins) + "金币",
                                            "获得" + std::to_string(gainedStars) + "幸运星"}));
    }
    EXPECT_TRUE(Played("coin_pickup"));
}

TEST_F(ItemConsumptionTest, WithTipsOffOnlyTheItemTipsOfADropRemain) {
    // True switches the tips off, not on.
    run.Record().tips_toggle = true;
    Consume(MakeItem("Coin"));
    EXPECT_TRUE(run.tips.empty());

    const int32_t kept = EquipmentOf(ItemRarity::Rare), sold = EquipmentOf(ItemRarity::Common);
    // The setting is the highest rarity that is sold: with Common, the Rare piece is kept and the
    // Common one turned into coins.
    run.Record().auto_sell = static_cast<int32_t>(ItemRarity::Common);
    Consume(DroppedPiece(kept));
    EXPECT_EQ(run.tips, (std::vector<std::string>{"获得" + NameOf(kept)}));
    run.tips.clear();
    auto piece = DroppedPiece(sold);
    // The price must be read before consuming, because afterwards the uid no longer leads to a
    // dropped item.
    const int32_t saleCoins =
        run.Data().GetItemSaleCoins(*run.Data().GetDropItemUserData(piece->StringValue));
    Consume(piece);
    EXPECT_EQ(run.tips,
              (std::vector<std::string>{"自动出售获得" + std::to_string(saleCoins) + "金币"}));
}

TEST_F(ItemConsumptionTest, AutoSaleSellsEquipmentUpToItsRarityAndNothingElse) {
    run.Record().auto_sell = static_cast<int32_t>(ItemRarity::Uncommon);
    struct Case {
        int32_t itemId;
        bool sold;
    };
    // The limit itself is included: Uncommon is sold, Rare is kept. Item 4000 stands for what auto
    // sale leaves alone.
    for (const Case& c : {Case{EquipmentOf(ItemRarity::Common), true},
                          Case{EquipmentOf(ItemRarity::Uncommon), true},
                          Case{EquipmentOf(ItemRarity::Rare), false}, Case{4000, false}}) {
        auto item = DroppedPiece(c.itemId);
        Consume(item);
        EXPECT_EQ(Owns(item->StringValue), !c.sold) << "item " << c.itemId;
        // Kept or sold, the piece must leave the drop list, or it could be picked up again.
        EXPECT_EQ(run.Data().GetDropItemUserData(item->StringValue), nullptr)
            << "taken off the board";
    }
}

TEST_F(ItemConsumptionTest, EffectNamesAreCaseSensitive) {
    const int32_t coins = run.Record().coins;
    Consume(MakeItem("coin"));
    EXPECT_EQ(run.Record().coins, coins);
    EXPECT_TRUE(run.tips.empty());
    EXPECT_TRUE(run.game.audio.played.empty());
}

TEST_F(ItemConsumptionTest, TheMineAsksFirstAndOnlyTheGreenButtonDescends) {
    run.Record().enemy_level = 3;
    Consume(MakeItem("Mine"));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->content, "是否进入下一层");
    EXPECT_EQ(confirm->showButtonCount, 2);
    // Cancelling changes neither layer nor scene, and the same callback still accepts the green
    // button afterwards.
    confirm->buttonAction("CancelButton");
    run.game.Frames(2);
    EXPECT_EQ(run.Record().enemy_level, 3);
    EXPECT_EQ(sceneChanges, 0);
    confirm->buttonAction("GreenButton");
    run.game.Frames(2);
    EXPECT_EQ(run.Record().enemy_level, 4);
    EXPECT_EQ(sceneChanges, 1);
}

// The question outlives its board: answered once another board is shown, it
// no longer leads down, or the layer would be skipped twice.
TEST_F(ItemConsumptionTest, TheMinesAnswerAfterItsBoardWasReplacedDoesNotDescend) {
    Consume(MakeItem("Mine"));
    ASSERT_TRUE(confirm);
    // Sent directly, this replaces the board without descending, which leaves the old question
    // open.
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
    run.WaitForNextBoard();
    ASSERT_TRUE(run.BoardReady());
    const int32_t layer = run.Record().enemy_level;
    confirm->buttonAction("GreenButton");
    run.game.Frames(2);
    EXPECT_EQ(run.Record().enemy_level, layer);
    // The one change counted is the event sent by the test itself; a descent would have made it
    // two.
    EXPECT_EQ(sceneChanges, 1);
}

TEST_F(ItemConsumptionTest, APotionHealsUpToTheMaximumAndAChestOffersOneGroup) {
    Hero& hero = run.TheHero();
    // With 100 health missing, a potion of 150 must stop at the maximum and drop the other 50.
    hero.SetHealth(hero.MaxHealth() - 100);
    Consume(MakeItem("Heal", 150));
    EXPECT_EQ(hero.Health(), hero.MaxHealth());
    EXPECT_TRUE(Played("bottle"));

    Consume(MakeItem("Chest"));
    ASSERT_EQ(offer.size(), 3u);
    // Checked first, because three pieces with empty groups would also pass the comparison below.
    EXPECT_FALSE(offer[0]->group.empty());
    for (const auto& piece : offer) EXPECT_EQ(piece->group, offer[0]->group);
    EXPECT_TRUE(Played("chest"));
}

TEST_F(ItemConsumptionTest, AWeaponIsTakenOnlyWhenItHitsHarder) {
    Hero& hero = run.TheHero();
    auto weapon = [](int damage) {
        auto w = std::make_shared<Weapon>();
        w->Init(damage, "短剑", "", "Card/Weapon", "sword", nullptr);
        return w;
    };
    ASSERT_FALSE(hero.Weapon);
    BoardItems::GrabWeapon(run.Map().Hero, weapon(0));
    EXPECT_FALSE(hero.Weapon) << "a weapon of no damage is not worth taking";
    BoardItems::GrabWeapon(run.Map().Hero, weapon(12));
    ASSERT_TRUE(hero.Weapon) << "the first weapon with any damage is taken";
    EXPECT_EQ(hero.Weapon->value, 12);
    EXPECT_EQ(hero.Weapon->rarity, ItemRarity::Common);
    EXPECT_TRUE(Played("weapon_pickup"));
    run.game.audio.played.clear();
    // Equal damage is not an improvement: 12 against 12 leaves the held weapon and plays the coin
    // sound, while 13 below replaces it. The sounds were cleared above so that this one must come
    // from this grab.
    BoardItems::GrabWeapon(run.Map().Hero, weapon(12));
    EXPECT_TRUE(Played("coin_pickup"));
    BoardItems::GrabWeapon(run.Map().Hero, weapon(13));
    EXPECT_EQ(hero.Weapon->value, 13);
}

}  // namespace
}  // namespace tarnel
