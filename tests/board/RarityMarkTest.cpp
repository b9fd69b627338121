/*
 * Checks how a card shows the rarity of what it holds: in its notches and gem, in the colour of
 * its name and in its frame. The tests put one entity after another on a single spare card of the
 * emptied board and read the card's nodes after each, so a mark or colour left over from the
 * entity before would be caught.
 */
#include <gtest/gtest.h>

#include <string>

#include "EmptyBoard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/ItemManager.h"
#include "ui/RarityStyle.h"

namespace tarnel {
namespace {

class RarityMarkTest : public BoardTest {
  protected:
    Card* Spare() { return At(0, 0); }
    // The marks a player sees on the card: its notches, and a gem as a tenth.
    int MarksOn(Card* card) {
        int marks = 0;
        for (int i = 0; i < MaxRarityNotches; ++i)
            marks +=
                card->GetNode()->Find("Show/RarityNotch_" + std::to_string(i))->ActiveInHierarchy();
        // Notches count one each and the gem ten, so a single number tells both apart: 14 means
        // four notches and the gem.
        return marks + 10 * card->GetNode()->Find("Show/RarityGem")->ActiveInHierarchy();
    }
    // The card is emptied before it takes the new enemy, so what it shows afterwards comes from
    // this enemy alone. Tests that only count marks leave the name empty.
    void PutEnemy(Card* card, ItemRarity rarity, const std::string& name = "") {
        auto enemy = std::make_shared<Enemy>();
        enemy->Init(rarity, 100, 1, 0, 0, 1, name, "", card, false);
        card->ResetCard();
        card->Init(enemy);
    }
};

TEST_F(RarityMarkTest, EnemiesAndDroppedEquipmentShowTheRarityMarksOfTheItemSlots) {
    Card* card = Spare();
    const std::pair<ItemRarity, int> cases[] = {
        {ItemRarity::Common, 0}, {ItemRarity::Uncommon, 1},  {ItemRarity::Rare, 2},
        {ItemRarity::Epic, 3},   {ItemRarity::Legendary, 4}, {ItemRarity::Mythic, 14}};
    for (auto [rarity, marks] : cases) {
        PutEnemy(card, rarity);
        EXPECT_EQ(MarksOn(card), marks) << static_cast<int>(rarity);
    }
    // A dropped piece of equipment goes by the same scale as an enemy: epic gives three notches
    // for both.
    auto piece = std::make_shared<Item>();
    piece->Init(ItemRarity::Epic, 1, 0, "头盔", "DropItem", "", card);
    piece->StringValue = "uid-of-the-piece";
    card->ResetCard();
    card->Init(piece);
    EXPECT_EQ(MarksOn(card), 3);
}

TEST_F(RarityMarkTest, TheNamePlateAndTheFrameFollowEveryEntitysRarity) {
    Card* card = Spare();
    // Both components are fetched once and read through all the changes, so the card must update
    // them in place rather than build new ones.
    const auto* plate = card->GetNode()->Find("Show/NamePlate/Name")->GetComponent<engine::Text>();
    const auto* frame = card->GetNode()->Find("Show/Frame")->GetComponent<engine::Image>();
    // One name in turn in several rarities, twice over: a name shown once
    // must not keep the colour it was first shown in.
    for (int round = 0; round < 2; ++round) {
        // Common stands at both ends, so the name returns to a colour it has already had, and the
        // second round begins with the same rarity the first ended on.
        for (ItemRarity rarity :
             {ItemRarity::Common, ItemRarity::Mythic, ItemRarity::Rare, ItemRarity::Common}) {
            SCOPED_TRACE(EnumName(rarity));
            PutEnemy(card, rarity, "史莱姆");
            EXPECT_EQ(plate->GetText(),
                      LocalizationUtils::SetColor("史莱姆", ItemManager::RarityColor(rarity)));
            EXPECT_EQ(frame->sprite.Location(), "Card/Frame_" + EnumName(rarity));
        }
    }
    // An empty name must give an empty text, not colour tags around nothing.
    PutEnemy(card, ItemRarity::Epic, "");
    EXPECT_EQ(plate->GetText(), "") << "no name, no plate text";
}

TEST_F(RarityMarkTest, CoinsTheHeroAndEmptiedCardsCarryNoMark) {
    Card* card = Spare();
    PutEnemy(card, ItemRarity::Mythic);
    // This makes sure there was something to clear; otherwise the zero after the reset would prove
    // nothing.
    ASSERT_GT(MarksOn(card), 0);
    card->ResetCard();
    EXPECT_EQ(MarksOn(card), 0) << "an emptied card";
    auto coins = std::make_shared<Item>();
    // The coins are rare, which would give two notches on equipment. Their effect, "Coin" instead
    // of "DropItem", is what sets them apart.
    coins->Init(ItemRarity::Rare, 1, 5, "金币", "Coin", "", card);
    card->Init(coins);
    EXPECT_EQ(MarksOn(card), 0) << "coins";
    // Legendary would show four notches on an enemy, so the zero comes from the card being the
    // hero's.
    map->Hero->card->SetItemRarity(ItemRarity::Legendary);
    EXPECT_EQ(MarksOn(map->Hero->card), 0) << "the hero";
}

}  // namespace
}  // namespace tarnel
