#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EmptyBoard.h"
#include "engine/ui/Text.h"
#include "player/RarityMarks.h"

namespace tarnel {
namespace {

class RarityMarkTest : public BoardTest {
  protected:
    Card* Spare() { return At(0, 0); }
    // The mark a player sees on the card, or "" when there is none.
    std::string MarkOn(Card* card) {
        engine::Node* node = card->GetNode()->Find("Show/RarityMark");
        if (!node || !node->ActiveInHierarchy()) return "";
        return node->GetComponent<engine::Text>()->GetText();
    }
};

TEST(RarityMarks, EveryRarityHasAShapeOfItsOwn) {
    std::set<std::string> marks;
    for (int r = 0; r <= static_cast<int>(ItemRarity::Mythic); ++r)
        marks.insert(RarityMark(static_cast<ItemRarity>(r)));
    EXPECT_EQ(marks.size(), 6u);
    EXPECT_EQ(RarityMark(static_cast<ItemRarity>(42)), RarityMark(ItemRarity::Common));
}

TEST_F(RarityMarkTest, EnemiesAndDroppedEquipmentShowTheirRarityByShape) {
    Card* card = Spare();
    for (ItemRarity rarity : {ItemRarity::Common, ItemRarity::Epic, ItemRarity::Mythic}) {
        auto enemy = std::make_shared<Enemy>();
        enemy->Init(rarity, 100, 1, 0, 0, 1, "", "", card, false);
        card->ResetCard();
        card->Init(enemy);
        EXPECT_NE(MarkOn(card).find(RarityMark(rarity)), std::string::npos)
            << static_cast<int>(rarity);
    }
    auto piece = std::make_shared<Item>();
    piece->Init(ItemRarity::Legendary, 1, 0, "头盔", "DropItem", "", card);
    piece->StringValue = "uid-of-the-piece";
    card->ResetCard();
    card->Init(piece);
    EXPECT_NE(MarkOn(card).find(RarityMark(ItemRarity::Legendary)), std::string::npos);
}

TEST_F(RarityMarkTest, CoinsTheHeroAndEmptyCardsCarryNoMark) {
    Card* card = Spare();
    auto enemy = std::make_shared<Enemy>();
    enemy->Init(ItemRarity::Rare, 100, 1, 0, 0, 1, "", "", card, false);
    card->Init(enemy);
    ASSERT_FALSE(MarkOn(card).empty());
    card->ResetCard();
    EXPECT_EQ(MarkOn(card), "") << "an emptied card";
    auto coins = std::make_shared<Item>();
    coins->Init(ItemRarity::Common, 1, 5, "金币", "Coin", "", card);
    card->Init(coins);
    EXPECT_EQ(MarkOn(card), "") << "coins";
    EXPECT_EQ(MarkOn(map->Hero->card), "") << "the hero";
}

}  // namespace
}  // namespace tarnel
