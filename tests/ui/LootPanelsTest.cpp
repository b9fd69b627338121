/*
 * Drives the two loot popups, the choice of one piece from a chest and the premium treasure, from
 * their opening message to the player's record. Each test puts pieces or settings into the record,
 * opens a popup by event, presses its buttons, lets game time run and then compares the bag, the
 * board's drops, the coins and the recorded tips. Taking the whole chest and taking the premium
 * treasure wait for an advertisement, while choosing a single piece does not. Pieces are compared
 * by pointer, so the bag must end up holding the very object that was offered.
 */
#include "ItemPanelsFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/ItemProductData.h"
#include "services/AdManager.h"
#include "ui/UIChooseItem.h"
#include "ui/UIItemSlot.h"
#include "ui/UIPanelFight.h"
#include "ui/UIPremiumTreasure.h"
#include "ui/UITips.h"

namespace tarnel {
namespace {

class LootPanelsTest : public testing::ItemPanelsFixture {
  protected:
    void SetUp() override {
        ItemPanelsFixture::SetUp();
        // Counts the requests for a larger bag as they are sent; the listener writes to a member,
        // so its event group is kept in the fixture too.
        _events.AddListener<UIEventDefine::UpgradeInventory>(
            [this](const engine::IEventMessage&) { ++upgradeAsks; });
    }
    // A chest's three pieces of `rarity`, lying on the board as a chest leaves them.
    UIEventDefine::ItemList Chest(ItemRarity rarity = ItemRarity::Rare) {
        UIEventDefine::ItemList offer;
        // The order fixes the indexes the tests use: head 0, gloves 1, cape 2. The same shared
        // object goes into the drops and into the offer, and the common group name is how the
        // tests look up what is still on the board.
        for (ItemType type : {ItemType::Head, ItemType::Gloves, ItemType::Cape}) {
            auto piece = Piece(type, rarity, {10, 10});
            piece->group = "chest-1";
            Record().drop_items.push_back(piece);
            offer.push_back(piece);
        }
        return offer;
    }
    // Takes the list by value and moves that copy into the message, so the caller's own list stays
    // whole for later comparison.
    UIChooseItem* OpenChoice(UIEventDefine::ItemList offer) {
        UIEventDefine::ChooseItem::SendEventMessage(std::move(offer));
        game.Seconds(0.5);
        return Popup<UIChooseItem>();
    }
    UIPremiumTreasure* OpenPremium(UIEventDefine::ItemList items) {
        UIEventDefine::PremiumTreasure::SendEventMessage(std::move(items));
        game.Seconds(0.5);
        return Popup<UIPremiumTreasure>();
    }
    // Fills the bag with unequipped pieces up to `free` places short of its capacity.
    void FillBagLeaving(int free) {
        // The size is cast to int to keep the comparison signed: should `free` exceed the
        // capacity, the limit is negative and the loop adds nothing. Worn pieces are not counted,
        // and a bag already that full is left alone.
        while (static_cast<int>(Data().GetNotEquipInventoryItems().size()) <
               Record().inventory_size - free)
            Own(Piece(ItemType::Belt, ItemRarity::Common, {1}));
    }
    static std::string Name(const std::shared_ptr<ItemUserData>& item) {
        return item->itemProductData()->DisplayName();
    }
    // Four seconds of game time, long enough for an advertisement to finish and its reward to be
    // handed over.
    void WatchAdvertisement() { game.Seconds(4); }
    // Counts tip popups now active directly under the root window. This differs from `tips`, which
    // records messages as they are sent, shown or not.
    int ShownTips() const {
        engine::Node* root = engine::WindowManager::Get().GetWindow<UIManagerWindow>()->GetNode();
        int shown = 0;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            shown += root->Child(i)->ActiveSelf() && root->Child(i)->GetComponent<UITips>();
        return shown;
    }

    int upgradeAsks = 0;

  private:
    engine::EventGroup _events;
};

TEST_F(LootPanelsTest, TheChoiceShowsTheFirstPieceAndAnotherSlotShowsItsOwn) {
    // The worn gloves have 20 and 5 against the offered pair's 10 and 10, so the first value falls
    // and the second rises: "-+...". With nothing worn on the head, both values of the offered
    // piece count as gains.
    Wear(Piece(ItemType::Gloves, ItemRarity::Common, {20, 5}));
    auto offer = Chest();
    UIChooseItem* choice = OpenChoice(offer);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentUserData, offer[0]);
    EXPECT_EQ(choice->itemTypeTexts[1]->GetText(), "手套");
    EXPECT_EQ(Arrows(choice->compare), "++...") << "nothing worn on the head";
    EXPECT_FALSE(choice->current.panel->ActiveSelf());

    choice->itemSlots[1]->toggle->Click({});
    EXPECT_EQ(choice->currentUserData, offer[1]);
    EXPECT_EQ(Arrows(choice->compare), "-+...");
    EXPECT_TRUE(choice->current.panel->ActiveSelf());
    // A second click on the same toggle must not switch it off, or the popup would be left with no
    // chosen piece.
    choice->itemSlots[1]->toggle->Click({});
    EXPECT_EQ(choice->currentUserData, offer[1]) << "the selected slot stays selected";
}

TEST_F(LootPanelsTest, ChoosingTakesOnePieceAndTheOthersLeaveTheBoard) {
    auto offer = Chest();
    UIChooseItem* choice = OpenChoice(offer);
    ASSERT_NE(choice, nullptr);
    choice->itemSlots[2]->toggle->Click({});
    // Both presses come before any frame runs, so the popup is still there to receive the second
    // one.
    choice->chooseButton->Press();
    choice->chooseButton->Press();
    game.Seconds(2);
    EXPECT_EQ(Data().GetItemUserData(offer[2]->uid), offer[2]);
    EXPECT_EQ(Data().GetItemUserData(offer[0]->uid), nullptr);
    EXPECT_TRUE(Data().GetDropItemUserDataGroup("chest-1").empty());
    EXPECT_EQ(Record().inventory_items.size(), 1u) << "a second press takes nothing";
    EXPECT_EQ(tips, std::vector<std::string>{"获得" + Name(offer[2])});
    EXPECT_EQ(Popup<UIChooseItem>(), nullptr);
}

TEST_F(LootPanelsTest, AutoSaleSellsWhatTheThresholdCovers) {
    struct Case {
        int autoSell;
        ItemRarity rarity;
        bool sold;
    };
    // The threshold is the highest rarity sold, itself included: 3 is Epic, so Rare and Epic go
    // while Legendary stays. At 0 only Common is covered, and -1 turns selling off.
    for (Case c : {Case{3, ItemRarity::Rare, true}, Case{3, ItemRarity::Epic, true},
                   Case{3, ItemRarity::Legendary, false}, Case{-1, ItemRarity::Common, false},
                   Case{0, ItemRarity::Common, true}}) {
        Record().auto_sell = c.autoSell;
        // Every row reuses the group name "chest-1", so drops and tips left by the row before
        // would mix with this one's.
        Record().drop_items.clear();
        tips.clear();
        const int coins = Record().coins;
        auto offer = Chest(c.rarity);
        UIChooseItem* choice = OpenChoice(offer);
        ASSERT_NE(choice, nullptr);
        // The price is worked out while the piece is still on offer, before a sale can take it out
        // of the record.
        const int price = Data().GetItemSaleCoins(*offer[0]);
        choice->chooseButton->Press();
        game.Seconds(2.5);
        // The tip for getting the piece comes first even when it is sold at once; the sale adds a
        // second tip after it.
        std::vector<std::string> expected{"获得" + Name(offer[0])};
        if (c.sold) expected.push_back("自动出售获得" + std::to_string(price) + "金币");
        EXPECT_EQ(tips, expected) << c.autoSell << " " << EnumName(c.rarity);
        EXPECT_EQ(Data().GetItemUserData(offer[0]->uid) == nullptr, c.sold);
        EXPECT_EQ(Record().coins > coins, c.sold);
    }
}

TEST_F(LootPanelsTest, TakeAllWithTooLittleRoomIsRefusedAndOffersMoreRoom) {
    // Two free places against three pieces: the whole chest is refused, not taken in part.
    FillBagLeaving(2);
    auto offer = Chest();
    UIChooseItem* choice = OpenChoice(offer);
    ASSERT_NE(choice, nullptr);
    choice->allChooseButton->Press();
    // Runs as long as an advertisement would, to show that the refusal still stands afterwards.
    WatchAdvertisement();
    EXPECT_EQ(tips, std::vector<std::string>{UILootPanel::NoRoomTip});
    EXPECT_EQ(upgradeAsks, 1);
    EXPECT_EQ(Popup<UIChooseItem>(), choice);
    EXPECT_EQ(Data().GetDropItemUserDataGroup("chest-1").size(), 3u);

    Record().inventory_size = GameDataManager::InventoryMaxSize;
    // The larger capacity opened new places, so the bag is filled again to leave two and the same
    // refusal is met.
    FillBagLeaving(2);
    choice->allChooseButton->Press();
    EXPECT_EQ(upgradeAsks, 1) << "at full capacity there is no more room to buy";
}

TEST_F(LootPanelsTest, TakeAllAfterTheAdvertisementTakesTheWholeChestTipByTip) {
    auto offer = Chest();
    UIChooseItem* choice = OpenChoice(offer);
    ASSERT_NE(choice, nullptr);
    choice->allChooseButton->Press();
    EXPECT_EQ(Data().GetItemUserData(offer[0]->uid), nullptr) << "not before the advertisement";
    WatchAdvertisement();
    for (const auto& piece : offer) EXPECT_EQ(Data().GetItemUserData(piece->uid), piece);
    EXPECT_TRUE(Data().IsItemEquiped(offer[0]->uid)) << "into the empty head slot";
    EXPECT_EQ(Popup<UIChooseItem>(), nullptr);
    // Paced by the tip queue: the last of the three is still waiting.
    EXPECT_EQ(ShownTips(), 2);
    // All three messages have been sent by now, in the order of the offer, although only two tips
    // are on screen.
    EXPECT_EQ(tips, (std::vector<std::string>{"获得" + Name(offer[0]), "获得" + Name(offer[1]),
                                              "获得" + Name(offer[2])}));
}

TEST_F(LootPanelsTest, ThePremiumChestIsTakenAfterItsAdvertisementAndClosingKeepsItReady) {
    auto* fight = CombatWindow()->GetNode()->GetComponentInChildren<UIPanelFight>();
    ASSERT_NE(fight, nullptr);
    // A start time 1000 seconds in the past puts the countdown behind it; the frames that follow
    // let the button notice.
    Record().premium_treasure_time = Time().GetCurrentTime().AddSeconds(-1000);
    game.Frames(6);
    ASSERT_TRUE(fight->PremiumTreasureButton->interactable);
    fight->PremiumTreasureButton->Press();
    game.Seconds(0.5);
    UIPremiumTreasure* premium = Popup<UIPremiumTreasure>();
    ASSERT_NE(premium, nullptr);
    ASSERT_EQ(premium->itemList.size(), 1u);
    premium->closeButton->Press();
    game.Seconds(0.5);
    EXPECT_EQ(Popup<UIPremiumTreasure>(), nullptr);
    EXPECT_TRUE(fight->PremiumTreasureButton->interactable) << "closing takes nothing";

    fight->PremiumTreasureButton->Press();
    game.Seconds(0.5);
    premium = Popup<UIPremiumTreasure>();
    ASSERT_NE(premium, nullptr);
    // Keeps its own shared pointer, since the popup is closed by the time the piece is looked up
    // in the bag.
    auto treasure = premium->itemList[0];
    premium->chooseButton->Press();
    WatchAdvertisement();
    EXPECT_EQ(Data().GetItemUserData(treasure->uid), treasure);
    EXPECT_EQ(Popup<UIPremiumTreasure>(), nullptr);
    EXPECT_FALSE(fight->PremiumTreasureButton->interactable);
    // find returns npos when the ready text is absent, meaning that the button's label has moved
    // on from it.
    EXPECT_EQ(fight->PremiumTreasureText->GetText().find(UIPanelFight::PremiumTreasureReadyText),
              std::string::npos)
        << "the countdown starts again";
}

TEST_F(LootPanelsTest, WithoutAnAdvertisementNothingIsTakenAndThePanelStays) {
    // With no service left there is no advertisement to show, so the press must end in a tip with
    // the chest untouched.
    AdManager::Instance()->adServices.clear();
    auto offer = Chest();
    UIChooseItem* choice = OpenChoice(offer);
    ASSERT_NE(choice, nullptr);
    choice->allChooseButton->Press();
    WatchAdvertisement();
    EXPECT_EQ(Popup<UIChooseItem>(), choice);
    EXPECT_EQ(Data().GetDropItemUserDataGroup("chest-1").size(), 3u);
    EXPECT_EQ(tips, std::vector<std::string>{AdManager::NoAdTip});
}

}  // namespace
}  // namespace tarnel
