/*
 * Checks the order CompareTo gives to items, first pair by pair through the sign of its result,
 * then over a mixed bag through a stable sort. The fixture's manager creates the items from a
 * small catalogue, so the id alone settles type and rarity. Equipment of equal rarity compares
 * equal whatever its slot, and the sort test builds on that tie.
 */
#include <algorithm>

#include "ItemRecordFixture.h"

namespace tarnel {
namespace {

using testing::HeadPieceId;
using testing::PotionId;
using testing::ScrollId;

class ItemOrderingTest : public testing::ItemRecordTest {
  protected:
    ItemUserData Piece(int32_t id) { return *manager->CreateNewItem(id); }
};

TEST_F(ItemOrderingTest, OtherItemsComeFirstByTypeThenEquipmentByRarityHighestFirst) {
    struct Case {
        int32_t first, second;
        int sign;
    };
    for (Case c : {
             Case{PotionId, ScrollId, -1},
             Case{ScrollId, PotionId, 1},
             Case{ScrollId, HeadPieceId(ItemRarity::Mythic), -1},
             Case{HeadPieceId(ItemRarity::Mythic), PotionId, 1},
             Case{HeadPieceId(ItemRarity::Epic), HeadPieceId(ItemRarity::Common), -1},
             Case{HeadPieceId(ItemRarity::Rare), HeadPieceId(ItemRarity::Epic), 1},
             Case{testing::CommonPieceId(ItemType::Feet), HeadPieceId(ItemRarity::Common), 0},
         }) {
        const int order = Piece(c.first).CompareTo(Piece(c.second));
        // Only the sign counts, so CompareTo may return any magnitude: 5 becomes 1 - 0 = 1 and -5
        // becomes 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.first << " against " << c.second;
    }
}

TEST_F(ItemOrderingTest, SortingAMixedBagKeepsTheInsertionOrderOfEqualItems) {
    ItemUserDataList bag;
    for (int32_t id :
         {HeadPieceId(ItemRarity::Common), PotionId, HeadPieceId(ItemRarity::Rare),
          testing::CommonPieceId(ItemType::Cape), ScrollId, HeadPieceId(ItemRarity::Mythic)})
        bag.push_back(manager->CreateNewItem(id));
    std::vector<std::string> insertion;
    for (const auto& item : bag) insertion.push_back(item->uid);
    std::stable_sort(bag.begin(), bag.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    std::vector<std::string> sorted;
    for (const auto& item : bag) sorted.push_back(item->uid);
    // Potion (1) and scroll (4) lead, then Mythic (5) and Rare (2). The Common head piece (0) and
    // cape (3) tie, so they stay in the order they were added.
    EXPECT_EQ(sorted, (std::vector<std::string>{insertion[1], insertion[4], insertion[5],
                                                insertion[2], insertion[0], insertion[3]}));
}

}  // namespace
}  // namespace tarnel
