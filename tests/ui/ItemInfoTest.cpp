/*
 * Opens the item window on pieces with chosen attribute values and checks its comparison arrows,
 * its texts and the buttons it offers for each kind of item. Button presses are then followed
 * through to the player's data: the worn slot, the hero's attack, the coins and the bag. Pieces
 * must be owned or worn before the window is opened, because it compares against what is worn at
 * that moment. Actions close the window after a short time, so tests run some frames before
 * looking for it again; locking is the exception.
 */
#include "ItemPanelsFixture.h"
#include "engine/ui/Text.h"
#include "ui/UIItemSlot.h"

namespace tarnel {
namespace {

class ItemInfoTest : public testing::ItemPanelsFixture {};

// Rows are compared by position. With nothing worn, each row of the new piece counts as a gain.
// Worn 50, 20, 7, 9 against 60, 10 gives "+-...": rows the new piece lacks get no arrow, even
// where the worn one has a value. Equal values get none either, as 5 against 5 and 3 against 3
// show.
TEST_F(ItemInfoTest, ArrowsCompareWithTheWornPieceRowByRowWhateverTheStatTypes) {
    struct Case {
        const char* what;
        std::vector<double> worn;  // empty: nothing worn
        std::vector<double> looked;
        const char* arrows;
    };
    for (const Case& c : {
             Case{"nothing worn", {}, {10, 20, 30}, "+++.."},
             Case{"two rows against four", {50, 20, 7, 9}, {60, 10}, "+-..."},
             Case{"equal values", {5, 5, 5}, {5, 6, 4}, ".+-.."},
             Case{"five rows", {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, "++.--"},
         }) {
        // Takes off the gloves of the case before, so that "nothing worn" would hold wherever it
        // stood in the list. The window is still open from that case and is filled again.
        Record().equipment_slots[static_cast<size_t>(ItemType::Gloves)].clear();
        if (!c.worn.empty()) Wear(Piece(ItemType::Gloves, ItemRarity::Rare, c.worn));
        auto looked = Own(Piece(ItemType::Gloves, ItemRarity::Epic, c.looked));
        UIItemInfo* info = OpenInfo(looked);
        ASSERT_NE(info, nullptr) << c.what;
        EXPECT_EQ(Arrows(info->compare), c.arrows) << c.what;
        EXPECT_EQ(info->current.panel->ActiveSelf(), !c.worn.empty()) << c.what;
        EXPECT_EQ(Buttons(*info), (std::vector<std::string>{"sell", "equip", "strengthen", "lock"}))
            << c.what;
    }
}

TEST_F(ItemInfoTest, TheWornSideListsThePieceItReplaces) {
    Wear(Piece(ItemType::Belt, ItemRarity::Rare, {50, 20}));
    UIItemInfo* info = OpenInfo(Own(Piece(ItemType::Belt, ItemRarity::Epic, {60, 10, 3})));
    ASSERT_NE(info, nullptr);
    // Each value ends with a line break, the last one too, and each side has as many rows as its
    // own piece.
    EXPECT_EQ(info->current.attributeAmountText->GetText(), "50\n20\n");
    EXPECT_EQ(info->newItem.attributeAmountText->GetText(), "60\n10\n3\n");
    EXPECT_NE(info->newItem.attributeNameText->GetText().find("攻击:\n"), std::string::npos);
    // rfind from position 0 is a starts-with test: the description begins with three line breaks,
    // as many as the new piece has attribute rows.
    EXPECT_EQ(info->newItem.descText->GetText().rfind("\n\n\n", 0), 0u);
}

TEST_F(ItemInfoTest, TheWornPieceOffersOnlyTakeOffSellStrengthenAndLock) {
    auto worn = Wear(Piece(ItemType::Cape, ItemRarity::Rare, {10, 10}));
    UIItemInfo* info = OpenInfo(worn);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Buttons(*info), (std::vector<std::string>{"sell", "take off", "strengthen", "lock"}));
    // A worn piece is not compared with itself, so the arrow group and the second side are hidden.
    EXPECT_EQ(Arrows(info->compare), "");
    EXPECT_FALSE(info->current.panel->ActiveSelf());

    info->unEquipButton->Press();
    game.Seconds(0.5);
    EXPECT_FALSE(Data().IsItemEquiped(worn->uid));
    EXPECT_EQ(Info(), nullptr) << "closed after the action";
}

TEST_F(ItemInfoTest, APotionCanBeUsedOrSoldButNotStrengthenedOrLocked) {
    auto potion = Data().CreateNewItem(UICombatWindow::PotionItemId);
    Own(potion);
    UIItemInfo* info = OpenInfo(potion);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Buttons(*info), (std::vector<std::string>{"use", "sell"}));
    EXPECT_EQ(Arrows(info->compare), "");
    EXPECT_EQ(info->saleButtonText->GetText(),
              "<sprite=0>" + std::to_string(Data().GetItemSaleCoins(*potion)));

    // Lowered first so that there is health to restore; at full health the potion's effect could
    // not be seen.
    TheHero().SetHealth(100);
    info->useButton->Press();
    game.Seconds(0.5);
    EXPECT_GT(TheHero().Health(), 100);
    // Using the potion consumes it, so its uid no longer finds an item.
    EXPECT_EQ(Data().GetItemUserData(potion->uid), nullptr);
    game.Seconds(2);
    // The tip shows up later than the healing, hence the two extra seconds.
    EXPECT_EQ(tips.back(), "回复30%血量");
}

TEST_F(ItemInfoTest, EquippingChangesTheHerosAttackAndSellingTheWornPieceTakesItOff) {
    const double before = TheHero().Attack();
    // Hp 0 and Attack 40, so wearing it must raise the attack by exactly 40.
    auto sword = Own(Piece(ItemType::Weapon, ItemRarity::Epic, {0, 40}));
    UIItemInfo* info = OpenInfo(sword);
    ASSERT_NE(info, nullptr);
    info->equipButton->Press();
    game.Seconds(0.5);
    EXPECT_TRUE(Data().IsItemEquiped(sword->uid));
    EXPECT_DOUBLE_EQ(TheHero().Attack(), before + 40);

    // Sold while still worn. The sale has to empty the equipment slot and update the hero as well,
    // or the slot would keep the uid of an item that is gone and the hero its 40 attack.
    info = OpenInfo(sword);
    ASSERT_NE(info, nullptr);
    const int coins = Record().coins;
    info->saleButton->Press();
    game.Seconds(0.5);
    EXPECT_EQ(Data().GetItemUserData(sword->uid), nullptr);
    EXPECT_EQ(Record().equipment_slots[static_cast<size_t>(ItemType::Weapon)], "");
    EXPECT_DOUBLE_EQ(TheHero().Attack(), before);
    EXPECT_GT(Record().coins, coins);
}

// The label names the next action and not the state: "锁定" (lock) while unlocked, "解锁" (unlock)
// once locked.
TEST_F(ItemInfoTest, ALockedPieceIsNotSoldAndTheLockButtonSaysWhatItWillDo) {
    auto ring = Own(Piece(ItemType::Finger, ItemRarity::Rare, {3}));
    UIItemInfo* info = OpenInfo(ring);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->lockButtonText->GetText(), "锁定");
    info->lockButton->Press();
    game.Frames(2);
    EXPECT_TRUE(ring->isLock);
    EXPECT_EQ(info->lockButtonText->GetText(), "解锁");
    EXPECT_TRUE(info->newItem.slot->itemLockImage->ActiveSelf());
    EXPECT_EQ(Info(), info) << "the lock keeps the window open";

    // The press is refused but still closes the window: the ring stays owned and the last tip
    // gives the reason.
    info->saleButton->Press();
    game.Seconds(2);
    EXPECT_EQ(Data().GetItemUserData(ring->uid), ring);
    EXPECT_EQ(Info(), nullptr);
    EXPECT_EQ(tips.back(), UIItemInfo::LockedSaleTip);
}

TEST_F(ItemInfoTest, StrengthenAsksForTheStrengthenPopupAndCloses) {
    // Holds the item carried by the event, to show that the popup is asked for this very piece.
    std::shared_ptr<ItemUserData> asked;
    engine::EventGroup events;
    events.AddListener<UIEventDefine::StrengthEquipment>([&](const engine::IEventMessage& m) {
        asked = static_cast<const UIEventDefine::StrengthEquipment&>(m).itemUserData;
    });
    auto helmet = Own(Piece(ItemType::Head, ItemRarity::Rare, {3}));
    UIItemInfo* info = OpenInfo(helmet);
    ASSERT_NE(info, nullptr);
    info->strengthButton->Press();
    game.Seconds(0.5);
    EXPECT_EQ(asked, helmet);
    EXPECT_EQ(Info(), nullptr);
}

TEST_F(ItemInfoTest, ASecondItemShownWhileOpenFillsTheSameWindow) {
    auto first = Own(Piece(ItemType::Head, ItemRarity::Rare, {3}));
    auto second = Own(Piece(ItemType::Feet, ItemRarity::Rare, {4, 4}));
    UIItemInfo* info = OpenInfo(first);
    ASSERT_NE(info, nullptr);
    // The second event must not open another window. The same one takes over the new item, and no
    // row of the first piece may remain.
    EXPECT_EQ(OpenInfo(second), info);
    EXPECT_EQ(info->currentUserData, second);
    EXPECT_EQ(info->newItem.attributeAmountText->GetText(), "4\n4\n");
}

}  // namespace
}  // namespace tarnel
