/*
 * Checks how a new player's record is built: its fixed starting values, the ten Common pieces it
 * begins with, and the ids given to items. A fake equipment source returns predictable ids,
 * attributes and skills, while seeded Random objects decide which equipment types are left out.
 * The source can also be told to lack one type, which makes creation fail unless the draw happens
 * to leave that type out.
 */
#include "player/NewGameUserData.h"

#include <algorithm>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "player/ItemId.h"

namespace tarnel {
namespace {

using ::testing::Each;
using ::testing::Field;
using ::testing::Property;

// Common piece ids are 1000 + type; `missing` has none to draw.
class FakeStartingEquipment : public IStartingEquipmentSource {
  public:
    std::optional<ItemType> missing;

    std::optional<int32_t> DrawCommonItemId(ItemType type) override {
        // An empty optional never equals a type, so while missing is unset an id is returned for
        // whatever type is asked.
        if (type == missing) return std::nullopt;
        return 1000 + static_cast<int32_t>(type);
    }
    std::vector<EquipmentAttributeData> GenerateCommonAttributes(int32_t level) override {
        // Value and skill id depend on the level, so the drop test can tell that level 1 was asked
        // for: 100.0 * 1 = 100 and 1 + 40 = 41.
        return {{StatType::Hp, 100.0 * level, AttributeGrade::B}};
    }
    std::vector<int32_t> GenerateCommonSkills(int32_t level) override { return {level + 40}; }
};

// A fixed moment in place of the clock lets the times in the record be compared exactly.
const engine::DateTime Start = engine::DateTime::FromCivil(2024, 6, 1, 12, 0, 0);

TEST(NewGameUserData, NewPlayerHasTheStartingValues) {
    engine::Random random(3);
    FakeStartingEquipment source;
    std::optional<GameUserData> d = CreateNewGameUserData(Start, random, source);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->level, 1);
    EXPECT_EQ(d->coins, 100);
    EXPECT_EQ(d->diamonds, 0);
    EXPECT_EQ(d->energy, 240);
    EXPECT_EQ(d->enemy_level, 1);
    EXPECT_EQ(d->lucky_level, 1);
    EXPECT_EQ(d->inventory_size, 40);
    EXPECT_EQ(d->bank_level, 0);
    EXPECT_EQ(d->health, 2147483647.0);
    EXPECT_EQ(d->auto_sell, -1);
    EXPECT_EQ(d->one_key_sell, -1);
    EXPECT_TRUE(d->sound_toggle);
    // One expectation covers both flags: the result is false only if neither is set.
    EXPECT_FALSE(d->tips_toggle || d->auto_pick);
    EXPECT_EQ(d->bank_time, Start);
    // Eight minutes before Start, which is 11:52:00.
    EXPECT_EQ(d->premium_treasure_time, Start.AddSeconds(-8 * 60));
    EXPECT_FALSE(d->restart_time || d->lastEnergyRecoveryTime);
    EXPECT_TRUE(d->inventory_items.empty());
    EXPECT_THAT(d->equipment_slots, Each(""));
    EXPECT_THAT(d->add_attrbutes, Each(0.0));
    EXPECT_EQ(d->drop_items.size(), 10u);
}

TEST(NewGameUserData, StartingDropsAreTenCommonPiecesWithTwoRandomTypesMissing) {
    FakeStartingEquipment source;
    std::set<std::set<int32_t>> missingPairs;
    for (uint64_t run = 0; run < 20; ++run) {
        // The run number is the seed, so the 20 draws differ from each other but are the same each
        // time the test runs.
        engine::Random random(run);
        ItemUserDataList pointers = CreateNewUserDataDropItems(random, source).value();
        std::vector<ItemUserData> drops;
        // Copied out of their pointers so that the sort check and the field matchers work on plain
        // values.
        for (auto& item : pointers) drops.push_back(*item);
        ASSERT_EQ(drops.size(), 10u);
        EXPECT_TRUE(std::is_sorted(drops.begin(), drops.end(),
                                   [](auto& a, auto& b) { return a.item_id < b.item_id; }));
        std::set<int32_t> missing;
        for (int32_t t = 0; t < 12; ++t)
            if (std::none_of(drops.begin(), drops.end(),
                             [&](auto& i) { return i.item_id == 1000 + t; }))
                missing.insert(t);
        // Ten drops that leave exactly two of the twelve ids 1000 to 1011 unused must be ten
        // different types, with no duplicate and no foreign id.
        EXPECT_EQ(missing.size(), 2u);
        missingPairs.insert(missing);
        EXPECT_THAT(drops, Each(Field(&ItemUserData::level, 1)));
        EXPECT_THAT(drops, Each(Field(&ItemUserData::count, 1)));
        EXPECT_THAT(drops, Each(Field(&ItemUserData::skill_ids, std::vector<int32_t>{41})));
        EXPECT_THAT(drops, Each(Field(&ItemUserData::attributes,
                                      std::vector<EquipmentAttributeData>{
                                          {StatType::Hp, 100, AttributeGrade::B}})));
        EXPECT_THAT(drops, Each(Field(&ItemUserData::uid, Property(&std::string::size, 21u))));
    }
    // Twelve types allow 66 pairs, so more than five different ones in 20 runs is a low bar that a
    // fixed choice would still miss.
    EXPECT_GT(missingPairs.size(), 5u) << "the missing types must vary with the draw";
}

TEST(NewGameUserData, TypeWithoutCommonPieceFailsUnlessThatTypeWasRemoved) {
    FakeStartingEquipment source;
    source.missing = ItemType::Head;
    int made = 0, failed = 0;
    for (uint64_t run = 0; run < 40; ++run) {
        engine::Random random(run);
        std::optional<GameUserData> d = CreateNewGameUserData(Start, random, source);
        // Creation fails when Head is still among the ten types to draw. With an even draw Head is
        // left out in 2 of 12 cases, about 7 of the 40 seeds, so both counters should rise.
        if (!d) {
            ++failed;
            continue;
        }
        ++made;
        // 1000 is the id the fake would give to Head, so a record that was made must not hold it.
        EXPECT_THAT(d->drop_items,
                    Each(::testing::Pointee(Field(&ItemUserData::item_id, ::testing::Ne(1000)))));
    }
    EXPECT_GT(made, 0);
    EXPECT_GT(failed, 0);
}

TEST(ItemId, IdsAreTwentyOneCharactersOfTheUrlSafeAlphabet) {
    std::set<std::string> ids;
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = NewItemId();
        ASSERT_EQ(id.size(), 21u);
        for (char c : id) {
            EXPECT_NE(ItemIdAlphabet.find(c), std::string_view::npos) << id;
            seen.insert(c);
        }
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200u);
    // 200 ids of 21 characters are 4200 draws, about 66 for each of the 64 characters, so a
    // character that never turns up points to a skewed draw.
    EXPECT_EQ(seen.size(), 64u) << "4200 draws reach every character";
}

}  // namespace
}  // namespace tarnel
