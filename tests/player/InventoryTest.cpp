/*
 * Follows items from the board into the bag, onto the equipment slots, and out again by use or
 * sale. The tests act through the manager and then compare the shared record: drop_items,
 * inventory_items, equipment_slots and coins. Items are shared pointers, so comparing lists checks
 * that the very same objects moved, in order. SavedNow tells operations that save at once from
 * those that only mark the record. Capacity and worn state are also tested with slots and uids
 * written straight into the record.
 */
#include <gtest/gtest.h>

#include "ItemRecordFixture.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"

namespace tarnel {
namespace {

using testing::CommonPieceId;
using testing::HeadPieceId;
using testing::ItemRecordTest;
using testing::PotionId;

class InventoryTest : public ItemRecordTest {
  protected:
    // Puts a new item on the board and returns the same pointer, so a test can later find that
    // object in the lists. The group is set before the item is added; pieces that share a
    // non-empty group form one offer.
    std::shared_ptr<ItemUserData> Drop(int32_t itemId, const std::string& group = "") {
        auto item = manager->CreateNewItem(itemId);
        item->group = group;
        Done(manager->AddItemToDropItems(item));
        return item;
    }
    size_t Drops() const { return data->drop_items.size(); }
};

TEST_F(InventoryTest, TheFirstPieceOfATypeIsPutOnAndTheNextOnlyKept) {
    const size_t before = Drops();
    auto first = Drop(CommonPieceId(ItemType::Head));
    auto second = Drop(HeadPieceId(ItemRarity::Rare));

    auto picked = Done(manager->PickupItem(first->uid));
    EXPECT_EQ(picked.item, first);
    EXPECT_TRUE(picked.equipped);
    // The Head slot is already held by the first piece, so even a rarer one goes into the bag
    // without replacing it.
    EXPECT_FALSE(Done(manager->PickupItem(second)).equipped);

    // Both dropped pieces have left the board and the pieces from the first start are untouched.
    EXPECT_EQ(Drops(), before);
    EXPECT_EQ(data->inventory_items, (ItemUserDataList{first, second}));
    EXPECT_EQ(manager->GetEquipmentUid(ItemType::Head), first->uid);
    EXPECT_EQ(manager->GetEquipmentUserData(ItemType::Head), first);
    EXPECT_TRUE(manager->IsItemEquiped(first->uid));
    EXPECT_EQ(manager->GetNotEquipInventoryItems(), ItemUserDataList{second});
    EXPECT_FALSE(SavedNow()) << "pickups only mark the record";
}

TEST_F(InventoryTest, TakingOnePieceOfAChestOfferRemovesTheOthers) {
    const size_t before = Drops();
    auto chosen = Drop(CommonPieceId(ItemType::Head), "g1");
    Drop(CommonPieceId(ItemType::Mask), "g1");
    Drop(CommonPieceId(ItemType::Belt), "g1");
    auto other = Drop(CommonPieceId(ItemType::Cape), "g2");

    Done(manager->PickupItem(chosen));
    // Four pieces were added; the chosen one and its two companions of g1 are gone, which leaves
    // the one of g2.
    EXPECT_EQ(Drops(), before + 1);
    EXPECT_EQ(data->drop_items.back(), other);
    // The companions vanish from the board and are not moved into the bag.
    EXPECT_EQ(data->inventory_items, ItemUserDataList{chosen});
}

TEST_F(InventoryTest, TakingAWholeGroupKeepsEveryPieceAndSavesAtOnce) {
    auto head = Drop(CommonPieceId(ItemType::Head), "g1");
    auto rareHead = Drop(HeadPieceId(ItemRarity::Rare), "g1");
    auto picked = Done(manager->PickupItemGroup("g1"));
    EXPECT_EQ(picked.items, (ItemUserDataList{head, rareHead}));
    // Both pieces are of type Head and compete for one slot, so the flag speaks for the group as a
    // whole and not for each piece.
    EXPECT_TRUE(picked.equipped);
    EXPECT_EQ(data->inventory_items, picked.items);
    EXPECT_TRUE(manager->GetDropItemUserDataGroup("g1").empty());
    EXPECT_TRUE(SavedNow());
}

TEST_F(InventoryTest, AnUnknownUidChangesNothing) {
    auto head = Own(CommonPieceId(ItemType::Head));
    // The copied lists hold the same item pointers as the record, so the comparisons below notice
    // entries added, removed or reordered, but not a field changed inside an item.
    const GameUserData before = *data;
    EXPECT_THROW(Done(manager->PickupItem(std::string("nope"))), std::runtime_error);
    EXPECT_THROW(Done(manager->EquipItem("nope", true)), std::runtime_error);
    EXPECT_THROW(Done(manager->UnEquipItem("nope", true)), std::runtime_error);
    EXPECT_THROW(Done(manager->ToggleLock("nope")), std::runtime_error);
    EXPECT_THROW(Done(manager->UseItem(std::string("nope"))), std::runtime_error);
    EXPECT_EQ(data->drop_items, before.drop_items);
    EXPECT_EQ(data->inventory_items, before.inventory_items);
    EXPECT_EQ(data->equipment_slots, before.equipment_slots);
    testing::LogLines log;
    // Selling differs from the calls above: an unknown uid gives 0 coins and a log line, not an
    // exception.
    EXPECT_EQ(Done(manager->SaleItem("nope")), 0);
    EXPECT_TRUE(log.Has("not find uid:nope"));
}

TEST_F(InventoryTest, EquippingReplacesTheSlotAndUnequippingEmptiesIt) {
    auto first = Own(CommonPieceId(ItemType::Head));
    auto second = Own(HeadPieceId(ItemRarity::Epic));
    Done(manager->EquipItem(first->uid, false));
    Done(manager->EquipItem(second->uid, true));
    EXPECT_EQ(manager->GetEquipmentUid(ItemType::Head), second->uid);
    EXPECT_FALSE(manager->IsItemEquiped(first->uid));
    // The replaced piece loses its slot but stays in the bag.
    EXPECT_EQ(data->inventory_items.size(), 2u);

    Done(manager->UnEquipItem(first->uid, true));  // empties the slot, whoever holds it
    EXPECT_EQ(manager->GetEquipmentUid(ItemType::Head), std::nullopt);
    EXPECT_EQ(manager->GetEquipmentUserData(ItemType::Head), nullptr);
    EXPECT_FALSE(SavedNow());

    auto potion = Own(PotionId);
    // A potion has no slot, so equipping one changes nothing and does not throw.
    Done(manager->EquipItem(potion->uid, false));
    EXPECT_EQ(manager->GetEquipmentUid(ItemType::Potion), std::nullopt);
    EXPECT_FALSE(manager->IsItemEquiped(potion->uid));
}

TEST_F(InventoryTest, PotionsStackAndLeaveTheStackOneAtATime) {
    // The return value tells whether the item was put on, not whether it was added, so it is false
    // for a potion that did go into the bag.
    EXPECT_FALSE(manager->AddItemToInventory(manager->CreateNewItem(PotionId)));
    EXPECT_FALSE(manager->AddItemToInventory(manager->CreateNewItem(PotionId)));
    ASSERT_EQ(data->inventory_items.size(), 1u);
    auto stack = manager->GetItemUserDataByItemId(PotionId);
    // The second potion raised the count of the first entry instead of adding an entry.
    EXPECT_EQ(stack->count, 2);

    // Selling takes one unit and pays for one, so the entry survives with count 1; removing the
    // last unit erases the entry itself.
    EXPECT_EQ(Done(manager->SaleItem(stack->uid)), 10);  // the catalogue's default sale_coin
    EXPECT_EQ(stack->count, 1);
    EXPECT_EQ(manager->GetItemUserData(stack->uid), stack);
    Done(manager->RemoveItem(stack, true));
    EXPECT_TRUE(data->inventory_items.empty());
}

TEST_F(InventoryTest, UsingAHealingPotionSavesAtOnceAndSaysHowMuch) {
    auto potion = Own(PotionId);
    potion->count = 2;
    // The returned text is for the player and says that 30% of health is restored; the scroll's
    // text below says that using the item failed, and the scroll is kept.
    EXPECT_EQ(Done(manager->UseItem(potion->uid)), "回复30%血量");
    EXPECT_EQ(potion->count, 1);
    EXPECT_TRUE(SavedNow());

    auto scroll = Own(testing::ScrollId);
    EXPECT_EQ(Done(manager->UseItem(scroll)), "使用物品失败");
    EXPECT_EQ(manager->GetItemUserData(scroll->uid), scroll);
}

TEST_F(InventoryTest, APotionHealsTheBoardHeroByItsPercentOfMaximumHealth) {
    MapManager board;
    board.Hero = std::make_shared<Hero>();
    // The cast makes the compiler look Init up in Pawn. The hero starts with 100 health out of
    // 1001.
    static_cast<Pawn&>(*board.Hero).Init(ItemRarity::Common, 1, 100, 1001, 10, 10, 0, 0, 0, 0, 0);
    BoardPawns::Install(&board);
    Done(manager->UseItem(Own(PotionId)));
    // The board is a local object, so it is taken out again before the test ends; otherwise later
    // tests could reach a board that no longer exists.
    BoardPawns::Install(nullptr);
    // 30% of 1001 is 300.3, which becomes 300 and is added to the 100 the hero had. The record's
    // health has to follow the hero's.
    EXPECT_EQ(board.Hero->Health(), 400);  // 300.3 rounds to 300
    EXPECT_EQ(data->health, 400);
}

TEST_F(InventoryTest, SellingAnEquippedPieceEmptiesItsSlotAndPays) {
    auto head = manager->CreateNewItem(HeadPieceId(ItemRarity::Rare));
    head->level = 10;
    head->strengthen = 3;
    // True means that the piece went straight into the empty Head slot, which the check on the
    // slot after the sale relies on.
    ASSERT_TRUE(manager->AddItemToInventory(head));
    const int32_t coins = data->coins;
    EXPECT_EQ(Done(manager->SaleItem(head->uid)), 46);
    EXPECT_EQ(data->coins, coins + 46);
    EXPECT_TRUE(data->inventory_items.empty());
    EXPECT_EQ(manager->GetEquipmentUid(ItemType::Head), std::nullopt);
    EXPECT_FALSE(SavedNow());
}

TEST_F(InventoryTest, LockedItemsAreNeverSold) {
    auto head = Own(CommonPieceId(ItemType::Head));
    Done(manager->ToggleLock(head->uid));
    EXPECT_TRUE(head->isLock);
    // A refusal is -1, which keeps it apart from the 0 coins returned for an unknown uid.
    EXPECT_EQ(Done(manager->SaleItem(head->uid)), -1);
    EXPECT_EQ(data->inventory_items.size(), 1u);
    Done(manager->ToggleLock(head->uid));
    EXPECT_FALSE(head->isLock);
}

TEST_F(InventoryTest, SalePricesByRarityLevelAndStrengthening) {
    struct Case {
        ItemRarity rarity;
        int32_t level, strengthen, coins;
    };
    // Fractions of a coin are dropped from the sum, not rounded: 3.5 pays 3, 28.75 pays 28 and
    // 49.5 pays 49.
    const Case cases[] = {
        {ItemRarity::Common, 1, 0, 2},     {ItemRarity::Common, 2, 1, 3},     // 0.5 + 3
        {ItemRarity::Uncommon, 1, 0, 3},   {ItemRarity::Uncommon, 3, 1, 8},   // 4.5 + 2 + 1.5
        {ItemRarity::Rare, 10, 3, 46},     {ItemRarity::Epic, 3, 1, 28},      // 3.75 + 25
        {ItemRarity::Legendary, 2, 1, 49}, {ItemRarity::Mythic, 10, 2, 425},  // 5.5 + 44; 125 + 300
    };
    for (const Case& c : cases) {
        auto piece = Own(HeadPieceId(c.rarity), c.level, c.strengthen);
        EXPECT_EQ(manager->GetItemSaleCoins(*piece), c.coins)
            << EnumName(c.rarity) << " " << c.level;
    }
    // Level 9 and strengthening 9 make no difference for something that is not equipment; it sells
    // at its catalogue price.
    EXPECT_EQ(manager->GetItemSaleCoins(*Own(testing::ScrollId, 9, 9)), testing::ScrollSaleCoins);
}

TEST_F(InventoryTest, OneKeySaleSellsOnlyFreeEquipmentUpToTheThreshold) {
    EXPECT_EQ(Done(manager->OneKeySaleItem()), -1) << "off for a new player";

    // The pieces are all level 1, so the prices are those of the table above: 2 for Common and 3
    // for Uncommon. Own leaves them unequipped, which is why the Cape is put on explicitly.
    auto common = Own(CommonPieceId(ItemType::Mask), 1);
    auto uncommon = Own(HeadPieceId(ItemRarity::Uncommon), 1);
    auto rare = Own(HeadPieceId(ItemRarity::Rare), 1);
    auto locked = Own(CommonPieceId(ItemType::Belt), 1);
    locked->isLock = true;
    auto worn = Own(CommonPieceId(ItemType::Cape), 1);
    Done(manager->EquipItem(worn->uid, false));
    auto potion = Own(PotionId);

    // The threshold is a rarity and includes itself: 1 sells Common and Uncommon.
    Done(manager->ChangeOneKeySale(1));
    EXPECT_EQ(data->one_key_sell, 1);
    const int32_t coins = data->coins;
    EXPECT_EQ(Done(manager->OneKeySaleItem()), 2 + 3);
    EXPECT_EQ(data->coins, coins + 5);
    // Each survivor stands for one reason to be kept: rarity above the threshold, locked, worn, or
    // not equipment. Their order is unchanged.
    EXPECT_EQ(data->inventory_items, (ItemUserDataList{rare, locked, worn, potion}));
}

TEST_F(InventoryTest, TheAutoSaleThresholdIsKept) {
    Done(manager->ChangeAutoSale(2));
    EXPECT_EQ(data->auto_sell, 2);
    EXPECT_FALSE(SavedNow());
}

TEST_F(InventoryTest, OnlyUnequippedEntriesFillTheInventory) {
    data->inventory_size = 40;
    for (int i = 0; i < 40; ++i) Own(CommonPieceId(ItemType::Mask));
    // The argument is the room asked for. With 40 loose pieces and capacity 40, one more makes 41
    // and does not fit, while asking for none does.
    EXPECT_TRUE(manager->IsInventoryFull(1));
    EXPECT_FALSE(manager->IsInventoryFull(0));
    // Wearing one piece leaves 39 loose, so one more fits exactly and two do not.
    Done(manager->EquipItem(data->inventory_items[0]->uid, false));
    EXPECT_FALSE(manager->IsInventoryFull(1));
    EXPECT_TRUE(manager->IsInventoryFull(2));
}

// The answer must not depend on where in the bag the worn pieces lie, nor on
// how close to full it is: every capacity and room asked, against a count of
// the unequipped pieces.
TEST_F(InventoryTest, FullnessIsTheUnequippedCountAgainstTheCapacityWhereverWornPiecesLie) {
    // Worn pieces at the front, at the back, scattered, everywhere and nowhere, plus an empty bag.
    const std::vector<std::vector<bool>> wornPatterns = {
        {false, false, false, false, false, false}, {true, true, false, false, false, false},
        {false, false, false, false, true, true},   {true, false, true, false, true, false},
        {true, true, true, true, true, true},       {},
    };
    for (const auto& worn : wornPatterns) {
        data->inventory_items.clear();
        data->equipment_slots = {};
        int32_t loose = 0;
        for (size_t i = 0; i < worn.size(); ++i) {
            // Each piece gets a type of its own, so piece i can be worn in slot i without pushing
            // out another.
            auto piece = Own(CommonPieceId(static_cast<ItemType>(i)));
            if (worn[i])
                data->equipment_slots[i] = piece->uid;
            else
                ++loose;
        }
        // The capacities run from none to beyond the six pieces, so both answers occur around the
        // exact limit.
        for (int32_t size = 0; size <= 8; ++size) {
            data->inventory_size = size;
            // All values are signed, so a room of -1 is well defined: with four loose pieces it
            // needs a capacity of 3, while a room of 1 needs 5.
            for (int32_t count = -1; count <= 3; ++count)
                EXPECT_EQ(manager->IsInventoryFull(count), size < count + loose)
                    << worn.size() << " pieces, " << loose << " unequipped, capacity " << size
                    << ", room for " << count;
        }
    }
}

// Uids from hand-edited saves need not be the generated kind: equal starts,
// short ones, one worn in another type's slot. A piece counts as worn when any
// slot holds its uid exactly.
TEST_F(InventoryTest, APieceIsWornWhenAnySlotHoldsItsUidExactly) {
    struct Case {
        std::string slotUid;
        std::string pieceUid;
        bool worn;
    };
    // The pairs separate an exact match from near misses: equal first eight characters with
    // different ends, one uid being the start of the other, a single zero byte against nothing,
    // and first bytes that differ only in the top bit. An empty slot means that nothing is worn,
    // so it does not match an empty uid either.
    const Case cases[] = {
        {"abcdefgh-1", "abcdefgh-1", true},
        {"abcdefgh-1", "abcdefgh-2", false},
        {"abcdefgh", "abcdefgh-1", false},
        {"abc", "abc", true},
        {"abc", "ab", false},
        {"", "", false},
        {"abcdefghij", "abcdefghi", false},
        {std::string(1, '\0'), "", false},
        {"\xff-high", "\xff-high", true},
        {"\xff-high", "\x7f-high", false},
    };
    // With one piece and room asked for one more, capacity 1 is enough exactly when that piece is
    // worn, so fullness gives the opposite of the worn state.
    data->inventory_size = 1;
    for (const Case& c : cases) {
        data->inventory_items.clear();
        data->equipment_slots = {};
        // The uid lies in the Cape slot while the piece is a Mask, so a check limited to the slot
        // of the piece's own type would miss it.
        data->equipment_slots[static_cast<size_t>(ItemType::Cape)] = c.slotUid;
        auto piece = Own(CommonPieceId(ItemType::Mask));
        // The uid changes after the piece is in the bag, so the answers must come from the uid it
        // has now.
        piece->uid = c.pieceUid;
        const std::string label = "slot \"" + c.slotUid + "\", piece \"" + c.pieceUid + "\"";
        EXPECT_EQ(manager->IsItemEquiped(piece->uid), c.worn) << label;
        EXPECT_EQ(manager->GetNotEquipInventoryItems().empty(), c.worn) << label;
        EXPECT_EQ(manager->IsInventoryFull(1), !c.worn) << label;
    }
}

TEST_F(InventoryTest, TheInventoryGrowsByTwoUpToNinety) {
    data->inventory_size = 89;
    EXPECT_TRUE(manager->CanUpgradeInventory());
    // The result is the step of 2, although the limit of 90 leaves just one place to gain from 89.
    // At the limit the result is 0 and the size stays.
    EXPECT_EQ(Done(manager->UpgradeInventory()), 2);
    EXPECT_EQ(data->inventory_size, 90);
    EXPECT_TRUE(SavedNow());
    EXPECT_FALSE(manager->CanUpgradeInventory());
    EXPECT_EQ(Done(manager->UpgradeInventory()), 0);
    EXPECT_EQ(data->inventory_size, 90);
}

}  // namespace
}  // namespace tarnel
