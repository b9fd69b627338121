/*
 * Drives the popup that strengthens a piece of equipment, from the message that opens it to its
 * effect on the piece, the coins and the hero. `Helmet` puts a known piece into the record, `Open`
 * sends the message and returns the popup, and the tests press its buttons and read its texts. Two
 * listeners count equipment and inventory updates, which tells a worn piece from one that lies in
 * the inventory. The last test opens the popup by screen name and takes whatever piece it shows.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/ItemUserData.h"
#include "ui/UIItemSlot.h"
#include "ui/UIStrengthenEquipment.h"

namespace tarnel {
namespace {

using LocalizationUtils::GetAttributeGradeDisplay;
using LocalizationUtils::GetStatTypeDisplayName;

constexpr int32_t kHelmet = 1001;  // a Common head piece

class StrengthenPanelTest : public testing::RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        _events.AddListener<UIEventDefine::UpdateEquipments>(
            [this](const engine::IEventMessage&) { ++equipmentUpdates; });
        _events.AddListener<UIEventDefine::UpdateInventory>(
            [this](const engine::IEventMessage&) { ++inventoryUpdates; });
    }

    // A level-5 helmet with attack speed between two attributes that grow.
    std::shared_ptr<ItemUserData> Helmet(bool worn) {
        auto item = std::make_shared<ItemUserData>();
        // A fresh uid per piece matters when a test makes two: the slot filled by a worn first one
        // must not match the second.
        item->uid = "helmet-" + std::to_string(++_made);
        item->item_id = kHelmet;
        item->count = 1;
        item->level = 5;
        item->attributes = std::vector<EquipmentAttributeData>{
            {StatType::Hp, 100, AttributeGrade::S},
            {StatType::AttackSpeed, 13, AttributeGrade::B},
            {StatType::Attack, 5, AttributeGrade::D},
        };
        Record().inventory_items.push_back(item);
        if (worn) Record().equipment_slots[static_cast<size_t>(ItemType::Head)] = item->uid;
        // Brings the hero up to date with the slot, so a maximum health read afterwards already
        // counts the worn piece. The success test expects just one equipment update, from the
        // strengthening, so this call must not add to the counter.
        TheHero().UpdateEquipments(false);
        return item;
    }

    UIStrengthenEquipment* Open(const std::shared_ptr<ItemUserData>& item) {
        UIEventDefine::StrengthEquipment::SendEventMessage(item);
        game.Frames(1);
        return Popup<UIStrengthenEquipment>();
    }

    // The text of a growing attribute in the next-level column: Grown("108", "(+8)") is 108, then
    // (+8) in colour, then a line break.
    static std::string Grown(const char* next, const char* increase) {
        return std::string(next) + LocalizationUtils::SetColor(increase, "#25D143") + "\n";
    }

    int equipmentUpdates = 0, inventoryUpdates = 0;

  private:
    engine::EventGroup _events;
    int _made = 0;
};

TEST_F(StrengthenPanelTest, AttackSpeedKeepsItsRowInEveryColumnWithoutAnIncrease) {
    UIStrengthenEquipment* panel = Open(Helmet(false));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->attributeNameText->GetText(),
              GetAttributeGradeDisplay(AttributeGrade::S) + GetStatTypeDisplayName(StatType::Hp) +
                  ":\n" + GetAttributeGradeDisplay(AttributeGrade::B) +
                  GetStatTypeDisplayName(StatType::AttackSpeed) + ":\n" +
                  GetAttributeGradeDisplay(AttributeGrade::D) +
                  GetStatTypeDisplayName(StatType::Attack) + ":\n");
    // The columns are separate texts that line up row by row. Without a row for attack speed, the
    // 5 of Attack would slide up beside the wrong name.
    EXPECT_EQ(panel->attributeAmountText->GetText(), "100\n13\n5\n");
    // Health goes from 100 to 108 and attack from 5 to 6; attack speed repeats its 13 with no
    // increase behind it.
    EXPECT_EQ(panel->nextAttributeAmountText->GetText(),
              Grown("108", "(+8)") + "13\n" + Grown("6", "(+1)"));
    EXPECT_EQ(panel->strengthAmountText->GetText(), "<sprite=0>8");
    EXPECT_EQ(panel->strengthSuccessText->GetText(), "成功率:100%");
    EXPECT_EQ(panel->itemTypeText->GetText(), "头部");
    EXPECT_EQ(panel->itemSlot->buttomTopText->GetText(), "Lv 5");
    EXPECT_EQ(panel->itemSlot->itemTopText->GetText(), "");
}

TEST_F(StrengthenPanelTest, ASuccessRefreshesThePopupAndAWornPieceStrengthensTheHero) {
    for (bool worn : {true, false}) {
        equipmentUpdates = inventoryUpdates = 0;
        Record().coins = 100;
        Record().level = 10;
        auto helmet = Helmet(worn);
        const double maxHealth = TheHero().MaxHealth();
        UIStrengthenEquipment* panel = Open(helmet);
        ASSERT_NE(panel, nullptr);
        panel->strengthButton->Press();
        game.Frames(2);
        EXPECT_EQ(helmet->strengthen, 1) << worn;
        // The first step costs the 8 coins the popup asked for: 100 - 8 = 92. The second step then
        // costs 13.
        EXPECT_EQ(Record().coins, 92) << worn;
        EXPECT_EQ(panel->attributeAmountText->GetText(), "108\n13\n6\n") << worn;
        EXPECT_EQ(panel->strengthAmountText->GetText(), "<sprite=0>13") << worn;
        EXPECT_EQ(panel->itemSlot->itemTopText->GetText(), "+1") << worn;
        EXPECT_EQ(Popup<UIStrengthenEquipment>(), panel) << "the popup stays for the next try";
        // The worn helmet's health rises from 100 to 108, so the hero gains 8; the one in the
        // inventory gives nothing.
        EXPECT_EQ(TheHero().MaxHealth(), maxHealth + (worn ? 8 : 0)) << worn;
        EXPECT_EQ(equipmentUpdates, worn ? 1 : 0);
        EXPECT_EQ(inventoryUpdates, worn ? 0 : 1);
        panel->closeButton->Press();
        game.Seconds(0.5);
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"强化成功", "强化成功"}));
}

TEST_F(StrengthenPanelTest, ARefusalIsShownAndLeavesThePieceAndThePopupAsTheyWere) {
    struct Case {
        int coins, playerLevel, strengthen;
        const char* tip;
    };
    // Each case breaks one rule alone: no coins at a sufficient level, then plenty of coins with
    // the piece at +3 and the player at level 3, where equality is already refused.
    for (Case c : {Case{0, 10, 0, "金币不足"}, Case{1000, 3, 3, "强化等级不能超过人物等级"}}) {
        tips.clear();
        Record().coins = c.coins;
        Record().level = c.playerLevel;
        auto helmet = Helmet(false);
        helmet->strengthen = c.strengthen;
        UIStrengthenEquipment* panel = Open(helmet);
        ASSERT_NE(panel, nullptr);
        const std::string before = panel->attributeAmountText->GetText();
        panel->strengthButton->Press();
        game.Frames(2);
        EXPECT_EQ(tips, std::vector<std::string>{c.tip});
        EXPECT_EQ(helmet->strengthen, c.strengthen);
        EXPECT_EQ(Record().coins, c.coins);
        EXPECT_EQ(panel->attributeAmountText->GetText(), before);
        EXPECT_EQ(Popup<UIStrengthenEquipment>(), panel);
        panel->closeButton->Press();
        game.Seconds(0.5);
    }
}

TEST_F(StrengthenPanelTest, OpenedFromTheCommandLineItShowsAPieceOfTheRecord) {
    // A new player owns nothing yet: the piece comes from the drops on the board.
    ASSERT_TRUE(Record().inventory_items.empty());
    OpenScreen("strengthen");
    game.Frames(1);
    UIStrengthenEquipment* panel = Popup<UIStrengthenEquipment>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->itemUserData, nullptr);
    bool dropped = false;
    // Compares pointers, so the popup must hold the very object of the record and not a copy.
    for (const auto& item : Record().drop_items) dropped |= item == panel->itemUserData;
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(panel->itemNameText->GetText().empty());
    EXPECT_FALSE(panel->attributeAmountText->GetText().empty());
}

}  // namespace
}  // namespace tarnel
