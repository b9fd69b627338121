/*
 * Checks what one item slot displays for a held item, for no item, for a locked slot and for each
 * rarity. A test changes the item or a flag on the slot that SetUp built, then reads the slot's
 * texts and node states straight away, without running a frame. The slot therefore has to refresh
 * within SetItemData, UpdateState and SetRarityColor themselves.
 */
#include "ItemPanelsFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/RarityStyle.h"
#include "ui/UIItemSlot.h"

namespace tarnel {
namespace {

class ItemSlotTest : public testing::ItemPanelsFixture {
  protected:
    void SetUp() override {
        ItemPanelsFixture::SetUp();
        engine::Node* holder = engine::SceneManager::Get().Active().CreateRoot("Holder");
        slot = BuildItemSlot(holder, "Slot", {0, 0}, 120);
    }
    // Adds each notch's own active flag as 0 or 1, so the result is how many are switched on, not
    // which ones.
    int Notches() const {
        int shown = 0;
        for (engine::Node* notch : slot->rarityNotches) shown += notch->ActiveSelf();
        return shown;
    }

    UIItemSlot* slot = nullptr;
};

TEST_F(ItemSlotTest, ShowsTheStackCountTheLevelAndTheStrengthenLevelOnlyWhereTheyApply) {
    struct Case {
        const char* what;
        std::shared_ptr<ItemUserData> item;
        int count, level, strengthen;
        const char* amount;
        const char* bottom;
        const char* top;
    };
    // Each row makes its item through its own call, because the loop writes the count and levels
    // into it and a shared item would carry them into the next row.
    auto potion = [&] { return Data().CreateNewItem(UICombatWindow::PotionItemId); };
    auto piece = [&] { return Piece(ItemType::Head, ItemRarity::Rare, {1}); };
    for (const Case& c : {
             Case{"a stack of three", potion(), 3, 0, 0, "3", "", ""},
             Case{"a strengthened potion", potion(), 1, 2, 4, "1", "Lv 2", ""},
             Case{"a new piece", piece(), 1, 0, 0, "", "", ""},
             Case{"a strengthened piece", piece(), 1, 12, 3, "", "Lv 12", "+3"},
         }) {
        // The values go in before SetItemData, which draws from them: level 12 with strengthen 3
        // reads "Lv 12" and "+3". A potion shows its count even when that is 1.
        c.item->count = c.count;
        c.item->level = c.level;
        c.item->strengthen = c.strengthen;
        slot->SetItemData(c.item);
        EXPECT_EQ(slot->amountText->GetText(), c.amount) << c.what;
        EXPECT_EQ(slot->buttomTopText->GetText(), c.bottom) << c.what;
        EXPECT_EQ(slot->itemTopText->GetText(), c.top) << c.what;
        EXPECT_TRUE(slot->itemObj->ActiveSelf()) << c.what;
        EXPECT_TRUE(slot->toggle->interactable) << c.what;
    }
}

TEST_F(ItemSlotTest, EmptyLockedAndPadlockedSlotsShowTheirMarks) {
    auto piece = Piece(ItemType::Head, ItemRarity::Rare, {1});
    // This lock belongs to the item. `isLocked` further down belongs to the slot and has its own
    // mark, lockObject.
    piece->isLock = true;
    slot->SetItemData(piece);
    EXPECT_TRUE(slot->itemLockImage->ActiveSelf());
    EXPECT_FALSE(slot->itemTypeIcon->ActiveSelf());

    slot->SetItemData(nullptr);
    EXPECT_FALSE(slot->itemObj->ActiveSelf());
    EXPECT_TRUE(slot->itemTypeIcon->ActiveSelf());
    EXPECT_FALSE(slot->toggle->interactable);
    // A rare frame carries two notches, so emptying the slot must also leave none of the last
    // piece's marks.
    EXPECT_EQ(Notches(), 0);

    slot->isLocked = true;
    slot->UpdateState();
    EXPECT_TRUE(slot->lockObject->ActiveSelf());
    EXPECT_FALSE(slot->itemTypeIcon->ActiveSelf());
}

TEST_F(ItemSlotTest, EveryRarityHasItsOwnFrameMarkBesideItsColour) {
    struct Case {
        ItemRarity rarity;
        int notches;
        bool gem;
    };
    // Notches climb from 0 to 4 up to Legendary. Mythic also has four, and only the gem tells
    // those two apart without colour.
    for (Case c : {Case{ItemRarity::Common, 0, false}, Case{ItemRarity::Uncommon, 1, false},
                   Case{ItemRarity::Rare, 2, false}, Case{ItemRarity::Epic, 3, false},
                   Case{ItemRarity::Legendary, 4, false}, Case{ItemRarity::Mythic, 4, true}}) {
        slot->SetRarityColor(c.rarity);
        EXPECT_EQ(Notches(), c.notches) << EnumName(c.rarity);
        EXPECT_EQ(slot->rarityGem->ActiveSelf(), c.gem) << EnumName(c.rarity);
        engine::Color rowColor;
        // FromHex fills rowColor and reports success; the assertion stops the test before a failed
        // parse could be compared as if it were the row's colour.
        ASSERT_TRUE(engine::Color::FromHex(ItemManager::RarityColor(c.rarity).c_str(), rowColor));
        EXPECT_EQ(slot->frameImage->GetNode()->GetColor(), rowColor)
            << "the frame takes the rarity row's colour: " << EnumName(c.rarity);
    }
}

}  // namespace
}  // namespace tarnel
