/*
 * Shows the inventory page by pressing its tab and checks how the grid, the worn slots, the stats
 * and the one-key sale follow the player's record. Items are put straight into the record, either
 * before the page is shown or followed by an update event, since the page is not told of such
 * writes. Slot presses go through the slot's toggle and reach the item window as an event. The
 * skipped-frame test also checks that the page asks for a frame when one of its slots has been
 * turned on.
 */
#include "ItemPanelsFixture.h"
#include "app/ScreenContent.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIItemSlot.h"
#include "ui/UIPanelInventory.h"

namespace tarnel {
namespace {

class InventoryPageTest : public testing::ItemPanelsFixture {
  protected:
    // Pressed as a finger presses it, once the bar has had its first frame.
    UIPanelInventory* ShowPage() {
        game.Frames(2);
        EXPECT_TRUE(PressTab(1));
        game.Seconds(0.5);
        return CombatWindow()->GetNode()->GetComponentInChildren<UIPanelInventory>();
    }
    // Empty slots are left out, so the result gives the order of the items and not their places in
    // the grid.
    std::vector<std::string> GridUids(const UIPanelInventory& page) const {
        std::vector<std::string> uids;
        for (UIItemSlot* slot : page.inventorySlots)
            if (slot->itemUserData) uids.push_back(slot->itemUserData->uid);
        return uids;
    }
};

// Wear also puts its piece into the inventory list, so five items are owned here. The worn one
// appears in its equipment slot and not in the grid, which leaves four and "4/40". The potion
// leads, then the pieces run from higher to lower rarity.
TEST_F(InventoryPageTest, TheGridHasASlotPerPlaceSortedAndGrowsButNeverShrinks) {
    auto common = Own(Piece(ItemType::Head, ItemRarity::Common, {1}));
    auto worn = Wear(Piece(ItemType::Feet, ItemRarity::Rare, {1}));
    auto epic = Own(Piece(ItemType::Cape, ItemRarity::Epic, {1}));
    auto potion = Own(Data().CreateNewItem(UICombatWindow::PotionItemId));
    // Equal in the order, so it stays after the first Common piece.
    auto secondCommon = Own(Piece(ItemType::Weapon, ItemRarity::Common, {1}));
    UIPanelInventory* page = ShowPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->inventorySlots.size(), 40u);
    EXPECT_EQ(GridUids(*page),
              (std::vector<std::string>{potion->uid, epic->uid, common->uid, secondCommon->uid}));
    EXPECT_EQ(page->capacityText->GetText(), "4/40");
    EXPECT_EQ(page->equipmentSlots[static_cast<size_t>(ItemType::Feet)]->itemUserData, worn);
    EXPECT_EQ(page->equipmentSlots[static_cast<size_t>(ItemType::Head)]->itemUserData, nullptr);

    Record().inventory_size = 44;
    UIEventDefine::UpdateInventory::SendEventMessage();
    EXPECT_EQ(page->inventorySlots.size(), 44u);
    // With the size back at 40 the four extra slots stay, so the page must not take its slot count
    // for the capacity.
    Record().inventory_size = 40;
    UIEventDefine::UpdateInventory::SendEventMessage();
    EXPECT_EQ(page->inventorySlots.size(), 44u);
}

TEST_F(InventoryPageTest, TheStatsAreTheHerosOwn) {
    UIPanelInventory* page = ShowPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->statNameText->GetText(),
              "血量:\n攻击:\n防御:\n速度:\n暴击(%):\n暴伤:\n命中:\n闪避:");
    // The values fill the rows in order, so this is Hp 0 and Attack 25.
    Wear(Piece(ItemType::Weapon, ItemRarity::Epic, {0, 25}));
    UIEventDefine::UpdateEquipments::SendEventMessage();
    const std::string values = page->statValueText->GetText();
    EXPECT_EQ(values.substr(0, values.find('\n')), engine::ToText(TheHero().MaxHealth()));
    // The line breaks on both sides make the whole row match; without them a 25 would also be
    // found inside 125.
    EXPECT_NE(values.find("\n" + engine::ToText(TheHero().Attack()) + "\n"), std::string::npos);
}

TEST_F(InventoryPageTest, PressingASlotOpensTheItemWindowOnlyWhenItTurnsOn) {
    auto piece = Own(Piece(ItemType::Mask, ItemRarity::Rare, {1}));
    UIPanelInventory* page = ShowPage();
    ASSERT_NE(page, nullptr);
    int shows = 0;
    engine::EventGroup events;
    events.AddListener<UIEventDefine::ShowItemInfo>([&](const engine::IEventMessage&) { ++shows; });
    engine::Toggle* toggle = page->inventorySlots[0]->toggle;
    // The three clicks come with no frame between them, because a frame would turn the slot off
    // again, as the skipped-frame test below shows. They go on, off, on, and the two that turn it
    // on each send an event.
    toggle->Click({});
    EXPECT_EQ(shows, 1);
    toggle->Click({});
    EXPECT_EQ(shows, 1) << "a press on a slot that is on turns it off";
    toggle->Click({});
    EXPECT_EQ(shows, 2);
    game.Seconds(0.5);
    ASSERT_NE(Info(), nullptr);
    EXPECT_EQ(Info()->currentUserData, piece);

    Info()->closeButton->Press();
    game.Seconds(0.5);
    ASSERT_EQ(Info(), nullptr);
    toggle->Click({});
    EXPECT_EQ(shows, 3) << "once the window is closed, one press opens it again";
}

// A coroutine runs after the components' updates of its frame.
engine::Task<void> TurnOnLater(engine::Toggle* toggle) {
    co_await engine::Delay{0.2};
    // Without the notification no ShowItemInfo event is sent, so the page has to notice the toggle
    // by itself.
    toggle->SetIsOnWithoutNotify(true);
}

TEST_F(InventoryPageTest, ASlotTurnedOnAfterAnUpdateIsOffAfterTheNextFrameEvenWithFramesSkipped) {
    Own(Piece(ItemType::Mask, ItemRarity::Rare, {1}));
    UIPanelInventory* page = ShowPage();
    ASSERT_NE(page, nullptr);
    game.SetDrawing(false);
    engine::Toggle* toggle = page->inventorySlots[0]->toggle;
    // Once nothing else is due, the next frame is skipped unless the page asks for it.
    int idle = 0;
    // Advance returns false for a skipped frame, and a frame that runs sets the count back to 0.
    // Thirty skipped in a row mean the game has settled; 600 tries bound the wait.
    for (int i = 0; i < 600 && idle < 30; ++i) idle = game.Advance() ? 0 : idle + 1;
    ASSERT_EQ(idle, 30);
    TurnOnLater(toggle).Forget();
    for (int i = 0; i < 60 && !toggle->IsOn(); ++i) game.Advance();
    ASSERT_TRUE(toggle->IsOn());
    // Just one step is allowed. If the page let this frame be skipped, the toggle would still be
    // on.
    game.Advance();
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(InventoryPageTest, OneKeySaleFollowsTheThresholdAndSaysWhatHappened) {
    auto common = Own(Piece(ItemType::Head, ItemRarity::Common, {1}));
    auto locked = Own(Piece(ItemType::Belt, ItemRarity::Common, {1}));
    locked->isLock = true;
    auto rare = Own(Piece(ItemType::Cape, ItemRarity::Rare, {1}));
    UIPanelInventory* page = ShowPage();
    ASSERT_NE(page, nullptr);
    int refreshes = 0;
    engine::EventGroup events;
    events.AddListener<UIEventDefine::UpdateInventory>(
        [&](const engine::IEventMessage&) { ++refreshes; });
    // Old tips are cleared first, so each comparison sees those of one press. The 1.2 seconds give
    // the tip time to appear.
    auto press = [&] {
        tips.clear();
        page->oneKeySaleButton->Press();
        game.Seconds(1.2);
    };

    // -1 stands for no threshold chosen: the press gives a tip and sells nothing.
    Record().one_key_sell = -1;
    press();
    EXPECT_EQ(tips, std::vector<std::string>{UIPanelInventory::NoThresholdTip});

    // Uncommon takes in the rarities below it. The unlocked Common piece is sold, the locked one
    // is kept despite its rarity, and the Rare one lies above the threshold.
    Record().one_key_sell = static_cast<int>(ItemRarity::Uncommon);
    const int coins = Data().GetItemSaleCoins(*common);
    press();
    EXPECT_EQ(tips, std::vector<std::string>{"一键出售共获得" + std::to_string(coins) + "金币"});
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(GridUids(*page), (std::vector<std::string>{rare->uid, locked->uid}));

    press();
    EXPECT_EQ(tips, std::vector<std::string>{UIPanelInventory::NothingSoldTip});
    EXPECT_EQ(refreshes, 1) << "nothing sold, nothing refreshed";
}

}  // namespace
}  // namespace tarnel
