/*
 * Checks the stat arithmetic at two levels: a single Stat with its list of modifiers, and
 * CombatStats, which keeps stats by StatType in combatStatDic. Modifiers are added with a value, a
 * kind and a source number. Reading a value sorts them by Order, applies them to the base and
 * caches the result until a tracked change. CombatStats sends some percent types to a partner stat
 * and rounds what GetValue returns. Percentages are whole points, so 10 means ten percent.
 */
#include <gtest/gtest.h>

#include "combat/CombatStats.h"

namespace tarnel {
namespace {

// Without an explicit order, the kind's own number serves as Order. The fourth constructor
// argument is the source, whereas the third is the source only when no order is given; swapping
// the two forms silently changes when a modifier applies.
TEST(Stats, ModifierConstructorsDefaultOrderToType) {
    StatModifier plain(5, StatModType::PercentMult);
    EXPECT_EQ(plain.Order, 300);
    EXPECT_EQ(plain.Source, 0);
    StatModifier sourced(5, StatModType::PercentAdd, 7);
    EXPECT_EQ(sourced.Order, 200);
    EXPECT_EQ(sourced.Source, 7);
    StatModifier full(5, StatModType::Flat, 42, 7);
    EXPECT_EQ(full.Order, 42);
}

// One row of the table: the modifiers are added in the listed order, which need not be the order
// they apply in.
struct FinalValueCase {
    const char* name;
    double base;
    std::vector<StatModifier> mods;
    double expected;
};

// In the mixed case the flat 20 gives 120, the percent-adds sum to 25 and give 150, and the
// percent-mult of 50 gives 225. With custom orders 200, 250 and 300 the steps are 100 to 110, plus
// 100 to 210, then ten percent more to 231; a single summed run would give 240.
TEST(Stats, FinalValueAppliesFlatThenPercentAddRunThenEachPercentMult) {
    const FinalValueCase cases[] = {
        {"no modifiers", 42, {}, 42},
        {"flat adds", 100, {{20, StatModType::Flat}, {-5, StatModType::Flat}}, 115},
        {"percent-add run summed",
         100,
         {{10, StatModType::PercentAdd}, {10, StatModType::PercentAdd}},
         120},
        {"percent-mult compounds",
         100,
         {{10, StatModType::PercentMult}, {10, StatModType::PercentMult}},
         121},
        {"negative percent-add", 50, {{-10, StatModType::PercentAdd}}, 45},
        {"all kinds, added out of order",
         100,
         {{50, StatModType::PercentMult},
          {10, StatModType::PercentAdd},
          {20, StatModType::Flat},
          {15, StatModType::PercentAdd}},
         225},
        // Orders split the percent-add run in two, so each part applies on its own.
        {"custom order splits a run",
         100,
         {{10, StatModType::PercentAdd, 200, 0},
          {100, StatModType::Flat, 250, 0},
          {10, StatModType::PercentAdd, 300, 0}},
         231},
        {"unknown kind ignored", 10, {{99, StatModType{7}}}, 10},
    };
    for (const auto& c : cases) {
        Stat stat(c.base);
        for (const auto& mod : c.mods) stat.AddModifier(std::make_shared<StatModifier>(mod));
        // Factors such as 1.1 have no exact binary form, so the comparison allows a few units of
        // rounding error.
        EXPECT_DOUBLE_EQ(stat.Value(), c.expected) << c.name;
    }
}

TEST(Stats, ReadingSortsModifiersByOrder) {
    Stat stat(1);
    // Here the arguments are value, source, kind, unlike the StatModifier constructor, where the
    // kind comes second.
    stat.AddModifier(1, 0, StatModType::PercentMult);
    stat.AddModifier(1, 0, StatModType::Flat);
    stat.AddModifier(1, 0, StatModType::PercentAdd);
    // The value itself is not needed: the read puts the list in order, so the checks on positions
    // must come after it.
    stat.Value();
    ASSERT_EQ(stat.StatModifiers().size(), 3u);
    EXPECT_EQ(stat.StatModifiers()[0]->Type, StatModType::Flat);
    EXPECT_EQ(stat.StatModifiers()[1]->Type, StatModType::PercentAdd);
    EXPECT_EQ(stat.StatModifiers()[2]->Type, StatModType::PercentMult);
}

TEST(Stats, PlainBaseWriteKeepsCacheWhileSetBaseValueRecomputes) {
    Stat stat(10);
    EXPECT_EQ(stat.Value(), 10);
    // BaseValue is a plain field, so writing it does not mark the cached 10 as stale. Code that
    // changes the base after a read has to use SetBaseValue to have it seen.
    stat.BaseValue = 20;
    EXPECT_EQ(stat.Value(), 10);
    stat.SetBaseValue(30);
    EXPECT_EQ(stat.Value(), 30);
}

TEST(Stats, RemoveModifierGoesByIdentity) {
    Stat stat(100);
    auto added = stat.AddModifier(10, 3, StatModType::Flat);
    // Equal in every field but a separate object, so a removal that compared values would wrongly
    // take the original.
    auto lookalike = std::make_shared<StatModifier>(*added);
    EXPECT_EQ(stat.Value(), 110);

    EXPECT_FALSE(stat.RemoveModifier(lookalike));
    // The cache stays valid: a plain base write is still not seen.
    stat.BaseValue = 0;
    EXPECT_EQ(stat.Value(), 110);

    // A successful removal drops the cache, so the next read also picks up the base of 0 written
    // above. The result is 0, where a modifier left behind would give 10.
    EXPECT_TRUE(stat.RemoveModifier(added));
    EXPECT_EQ(stat.Value(), 0);
    EXPECT_TRUE(stat.StatModifiers().empty());
}

TEST(Stats, RemoveAllFromSourceKeepsOtherSources) {
    Stat stat(100);
    stat.AddModifier(10, 1, StatModType::Flat);
    stat.AddModifier(20, 1, StatModType::PercentAdd);
    stat.AddModifier(5, 2, StatModType::Flat);
    // A source with no modifiers reports false. Removing source 1 then takes both its flat and its
    // percent entry, leaving 100 + 5; had the percent stayed, the value would be 126.
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(9));
    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(1));
    EXPECT_EQ(stat.Value(), 105);
    EXPECT_EQ(stat.StatModifiers().size(), 1u);
}

TEST(CombatStatsTest, GetValueCreatesNothingWhileGetStatCreatesEmptyStat) {
    CombatStats stats;
    // This read must come before GetStat, which adds an entry with base 0 for a type that is
    // absent. GetValue answers 0 for such a type and leaves the map alone.
    EXPECT_EQ(stats.GetValue(StatType::Crit), 0);
    EXPECT_TRUE(stats.combatStatDic.empty());
    EXPECT_EQ(stats.GetStat(StatType::Crit).BaseValue, 0);
    EXPECT_EQ(stats.combatStatDic.size(), 1u);
}

// Ties go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4. Values off the half go to
// the nearest whole number.
TEST(CombatStatsTest, GetValueRoundsHalvesToEven) {
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {3.5, 4},
                                               {-2.5, -2}, {2.4, 2}, {2.6, 3}};
    for (auto [raw, rounded] : cases) {
        CombatStats stats;
        stats.InitStateBaseValue(StatType::Hp, raw);
        EXPECT_EQ(stats.GetValue(StatType::Hp), rounded) << raw;
    }
}

TEST(CombatStatsTest, PercentTypeScalesItsPartnerAndRemoveSourceUndoesIt) {
    CombatStats stats;
    stats.InitStateBaseValue(StatType::Attack, 100);
    stats.AddValue(StatType::AttackPercent, 10, 10001);
    stats.AddValue(StatType::Attack, 5, 10001);
    // Both additions land on Attack: (100 + 5) × 1.1 = 115.5, which GetValue rounds to the even
    // 116. Stat::Value keeps the fraction.
    EXPECT_DOUBLE_EQ(stats.GetStat(StatType::Attack).Value(), 115.5);
    EXPECT_EQ(stats.GetValue(StatType::Attack), 116);
    EXPECT_FALSE(stats.combatStatDic.contains(StatType::AttackPercent));

    stats.RemoveSource(10001);
    EXPECT_EQ(stats.GetValue(StatType::Attack), 100);
}

// Only types with a partner stat turn into a PercentAdd on that partner. StunPercent and
// DropEquipmentPercent have none despite their names, so they are stored under themselves as flat
// amounts.
TEST(CombatStatsTest, AddValueMapsEveryTypeToItsTargetAndKind) {
    struct Case {
        StatType given, target;
        StatModType kind;
    };
    const Case cases[] = {
        {StatType::HpPercent, StatType::Hp, StatModType::PercentAdd},
        {StatType::AttackPercent, StatType::Attack, StatModType::PercentAdd},
        {StatType::DefensePercent, StatType::Defense, StatModType::PercentAdd},
        {StatType::AttackSpeedPercent, StatType::AttackSpeed, StatModType::PercentAdd},
        {StatType::Hp, StatType::Hp, StatModType::Flat},
        {StatType::StunPercent, StatType::StunPercent, StatModType::Flat},
        {StatType::Golden, StatType::Golden, StatModType::Flat},
        {StatType::DropEquipmentPercent, StatType::DropEquipmentPercent, StatModType::Flat},
    };
    for (const auto& c : cases) {
        CombatStats stats;
        auto mod = stats.AddValue(c.given, 10, -2);
        // The size is checked before GetStat, because GetStat would create a missing target and
        // hide a modifier filed under the wrong type.
        ASSERT_EQ(stats.combatStatDic.size(), 1u) << EnumName(c.given);
        const auto& list = stats.GetStat(c.target).StatModifiers();
        ASSERT_EQ(list.size(), 1u) << EnumName(c.given);
        // AddValue hands back the very object held in the list, so a caller can later pass it to
        // RemoveModifier.
        EXPECT_EQ(list[0], mod);
        EXPECT_EQ(mod->Type, c.kind);
        EXPECT_EQ(mod->Order, static_cast<int>(c.kind));
        EXPECT_EQ(mod->Source, -2);
    }
}

// RemoveSource fills in missing stats as it goes, even when nothing carries the source. The 13
// entries leave out types that redirect to a partner, as well as Max.
TEST(CombatStatsTest, RemoveSourceLeavesStatsForEveryNonPercentType) {
    CombatStats stats;
    stats.RemoveSource(0);
    EXPECT_EQ(stats.combatStatDic.size(), 13u);
    EXPECT_FALSE(stats.combatStatDic.contains(StatType::HpPercent));
    EXPECT_TRUE(stats.combatStatDic.contains(StatType::DropEquipmentPercent));
    EXPECT_FALSE(stats.combatStatDic.contains(StatType::Max));
}

TEST(CombatStatsTest, RemoveSourceAmongStatsAlreadyThereTakesOnlyThatSource) {
    CombatStats stats;
    stats.InitStateBaseValue(StatType::Golden, 100);
    // The AttackPercent additions end up on Attack, which is why the check below looks there. Each
    // of the three stats holds one modifier from source 3 and one from source 4.
    for (StatType type : {StatType::Hp, StatType::AttackPercent, StatType::Golden})
        for (int source : {3, 4}) stats.AddValue(type, 10, source);
    stats.RemoveSource(3);
    EXPECT_EQ(stats.combatStatDic.size(), 13u);
    for (StatType type : {StatType::Hp, StatType::Attack, StatType::Golden}) {
        const auto& left = stats.GetStat(type).StatModifiers();
        ASSERT_EQ(left.size(), 1u) << EnumName(type);
        EXPECT_EQ(left[0]->Source, 4);
    }
    EXPECT_EQ(stats.GetValue(StatType::Golden), 110);
}

TEST(CombatStatsTest, InitStateBaseValueReplacesStatAndItsModifiers) {
    CombatStats stats;
    stats.InitStateBaseValue(StatType::Defense, 10);
    stats.AddValue(StatType::Defense, 5, 3);
    EXPECT_EQ(stats.GetValue(StatType::Defense), 15);
    // A second call puts a new Stat in place of the old one instead of only changing its base;
    // otherwise the flat 5 would remain and give 25.
    stats.InitStateBaseValue(StatType::Defense, 20);
    EXPECT_EQ(stats.GetValue(StatType::Defense), 20);
    EXPECT_TRUE(stats.GetStat(StatType::Defense).StatModifiers().empty());
}

}  // namespace
}  // namespace tarnel
