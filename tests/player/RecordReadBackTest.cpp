/*
 * Checks ReadsBackUnchanged, which tells whether a record survives being serialized and parsed
 * again, against a real round trip through ReadBack. The comparison helpers build on one another,
 * from the bits of a double up to a whole record, and are stricter than plain equality. The first
 * test shows that a refused record really changes or fails to parse; the second shows that
 * accepted records, made by random changes, come back the same.
 */
#include "player/RecordReadBack.h"

#include <bit>
#include <cmath>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "SaveRecords.h"
#include "player/SaveFormat.h"

namespace tarnel {
namespace {

// With == a NaN would differ from itself and -0.0 would equal 0.0. Comparing the bits avoids both,
// so a lost minus sign counts as a change.
bool SameBitsOf(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool SameAttributes(const std::optional<std::vector<EquipmentAttributeData>>& a,
                    const std::optional<std::vector<EquipmentAttributeData>>& b) {
    // An absent list and an empty one are different states, so a round trip that turns one into
    // the other counts as a change.
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i)
        if ((*a)[i].type != (*b)[i].type || (*a)[i].grade != (*b)[i].grade ||
            !SameBitsOf((*a)[i].value, (*b)[i].value))
            return false;
    return true;
}

bool SameItems(const ItemUserDataList& a, const ItemUserDataList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // A null entry makes the lists differ even when both sides hold null at that place.
        if (!a[i] || !b[i]) return false;
        // Copies, so that the attribute lists can be overwritten below without touching the
        // records being compared.
        ItemUserData x = *a[i], y = *b[i];
        if (!SameAttributes(x.attributes, y.attributes) ||
            !SameAttributes(x.strength_attributes, y.strength_attributes))
            return false;
        x.attributes = y.attributes;
        x.strength_attributes = y.strength_attributes;
        if (!(x == y)) return false;
    }
    return true;
}

// Field for field, doubles bit for bit, items by value.
bool SameFields(const GameUserData& a, const GameUserData& b) {
    for (size_t i = 0; i < AddAttributeCount; ++i)
        if (!SameBitsOf(a.add_attrbutes[i], b.add_attrbutes[i])) return false;
    // The fields are named one by one, so a field added to GameUserData must be added here too, or
    // a change to it goes unnoticed.
    return a.level == b.level && a.exp == b.exp && a.coins == b.coins && a.diamonds == b.diamonds &&
           a.enemy_level == b.enemy_level && a.enemy_exp == b.enemy_exp && a.energy == b.energy &&
           a.equipment_stive == b.equipment_stive && SameBitsOf(a.health, b.health) &&
           a.inventory_size == b.inventory_size && SameItems(a.drop_items, b.drop_items) &&
           SameItems(a.inventory_items, b.inventory_items) &&
           a.equipment_slots == b.equipment_slots && a.bank_level == b.bank_level &&
           a.lucky_level == b.lucky_level && a.bank_time == b.bank_time &&
           a.restart_time == b.restart_time && a.premium_treasure_time == b.premium_treasure_time &&
           a.lastEnergyRecoveryTime == b.lastEnergyRecoveryTime && a.auto_sell == b.auto_sell &&
           a.one_key_sell == b.one_key_sell && a.sound_toggle == b.sound_toggle &&
           a.tips_toggle == b.tips_toggle && a.auto_pick == b.auto_pick;
}

// Gives nullopt when the parser refuses the text. The error message is dropped because the tests
// only need to know that it failed.
std::optional<GameUserData> ReadBack(const GameUserData& record) {
    std::string error;
    return ParseGameUserData(SerializeGameUserData(record), error);
}

TEST(RecordReadBack, EachValueARecordCannotHoldExactlyIsToldAndIndeedChangesOnTheWayBack) {
    // Both helpers return references into the record, so the cases change it in place. They need a
    // first drop item that has an attribute list with at least one entry.
    const auto item = [](GameUserData& d) -> ItemUserData& { return *d.drop_items[0]; };
    const auto attribute = [&](GameUserData& d) -> EquipmentAttributeData& {
        return (*item(d).attributes)[0];
    };
    // Each entry spoils one value, and the caps are passed by just one. The 1e11 seconds taken
    // from the bank time are about 3,169 years, enough to carry a present-day date back past year
    // 1.
    const std::pair<const char*, std::function<void(GameUserData&)>> cases[] = {
        {"level over the cap", [](GameUserData& d) { d.level = MaxRecordLevel + 1; }},
        {"negative coins", [](GameUserData& d) { d.coins = -1; }},
        {"energy over the cap", [](GameUserData& d) { d.energy = MaxRecordEnergy + 1; }},
        {"experience over the cap", [](GameUserData& d) { d.exp = MaxRecordExp + 1; }},
        {"auto sell below off", [](GameUserData& d) { d.auto_sell = -2; }},
        {"NaN health", [](GameUserData& d) { d.health = NAN; }},
        {"infinite bonus", [](GameUserData& d) { d.add_attrbutes[3] = INFINITY; }},
        {"time before year 1",
         [](GameUserData& d) { d.bank_time = d.bank_time.AddSeconds(-1e11); }},
        {"time after year 9999",
         [](GameUserData& d) { d.restart_time = engine::DateTime::FromCivil(10000, 1, 1); }},
        {"null item", [](GameUserData& d) { d.inventory_items.push_back(nullptr); }},
        {"negative item count", [&](GameUserData& d) { item(d).count = -3; }},
        {"item level over the cap",
         [&](GameUserData& d) { item(d).strengthen = MaxRecordLevel + 1; }},
        {"negative zero attribute", [&](GameUserData& d) { attribute(d).value = -0.0; }},
        {"NaN attribute", [&](GameUserData& d) { attribute(d).value = NAN; }},
    };
    // Values at the edge of what a record can hold, which must still be accepted: the last second
    // of year 9999, zero health, and strings with quotes, line breaks and control characters.
    GameUserData edges = testing::FixedNewPlayer();
    edges.bank_time = engine::DateTime();
    edges.restart_time = engine::DateTime::FromCivil(9999, 12, 31, 23, 59, 59);
    edges.health = 0;
    edges.equipment_slots[1] = "quote\" backslash\\ tab\t bell\x07 ~";
    edges.drop_items[0]->group = "g\n\"1\"";
    // The length of 9 is needed because a string built from the bare literal would end at the zero
    // byte after "nul".
    edges.drop_items[1]->uid = std::string("nul\0 del\x7f", 9);
    ASSERT_TRUE(ReadsBackUnchanged(edges));
    ASSERT_TRUE(ReadBack(edges) && SameFields(*ReadBack(edges), edges));
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        // Every case starts from a record of its own, so that one change does not carry over into
        // the next.
        GameUserData record = testing::FixedNewPlayer();
        change(record);
        EXPECT_FALSE(ReadsBackUnchanged(record));
        const std::optional<GameUserData> back = ReadBack(record);
        // Passes if the text does not parse or if some field came back different. A refused record
        // that returns intact would mean the check is stricter than the format.
        EXPECT_FALSE(back && SameFields(*back, record)) << "the check refuses a record for nothing";
    }
}

TEST(RecordReadBack, ARecordSaidToReadBackUnchangedDoes) {
    // The fixed seed makes a failing trial come up again on the next run.
    std::mt19937 random(11);
    int kept = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        GameUserData record = testing::FixedNewPlayer();
        for (int change = 0; change < 4; ++change) testing::ChangeItemsAtRandom(record, random);
        // Refused records are skipped here, since this test covers only the promise made for
        // accepted ones.
        if (!ReadsBackUnchanged(record)) continue;
        ++kept;
        const std::optional<GameUserData> back = ReadBack(record);
        ASSERT_TRUE(back && SameFields(*back, record)) << SerializeGameUserData(record);
    }
    // Guards against an empty success: if nearly every record were refused, the assertion in the
    // loop would hardly run.
    EXPECT_GT(kept, 100) << "most records of play read back unchanged";
}

}  // namespace
}  // namespace tarnel
