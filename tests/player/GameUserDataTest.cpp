/*
 * Pins down the JSON form of the player's record, in both directions. Records are serialized and
 * compared with exact text, then parsed back and compared as records, so key order, omitted
 * defaults and number format are part of the contract. Other tests feed the parser foreign, broken
 * and extreme input, which it must skip, refuse or clamp. The low-level JsonWriter and the writer
 * that keeps item texts are checked against slower, plainer references.
 */
#include "player/GameUserData.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "SaveRecords.h"
#include "engine/core/DataFolder.h"
#include "player/GameDataManager.h"
#include "player/JsonWriter.h"
#include "player/SaveFormat.h"

namespace tarnel {
namespace {

// A failed parse is reported with the text that caused it, and a default record is returned, so
// the calling test can go on without touching an empty optional.
GameUserData Parse(std::string_view json) {
    std::string error;
    std::optional<GameUserData> data = ParseGameUserData(json, error);
    EXPECT_TRUE(data) << error << " in " << json;
    return data.value_or(GameUserData{});
}

std::string EveryFieldFixture() {
    std::string text;
    EXPECT_TRUE(engine::ReadFile(TARNEL_FIXTURES_DIR "/save/every_field.json", text));
    return text;
}

// The fields here are written even at zero: 12 equipment slots as null, 17 attribute sums, and the
// default date in year 1. Fields such as auto_sell and sound_toggle are missing because they stand
// at their defaults.
TEST(SaveFormat, ConstructedRecordWritesOnlyTheAlwaysWrittenFields) {
    EXPECT_EQ(SerializeGameUserData(GameUserData{}),
              R"({"level":0,"exp":0,"coins":0,"diamonds":0,"enemy_level":0,"enemy_exp":0,)"
              R"("energy":0,"equipment_stive":0,"health":0,"inventory_size":0,"drop_items":[],)"
              R"("inventory_items":[],"equipment_slots":[null,null,null,null,null,null,null,)"
              R"(null,null,null,null,null],"add_attrbutes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
              R"("bank_level":0,"lucky_level":0,"bank_time":"0001-01-01 00:00:00"})");
}

// Any change of key order, spacing or number format fails here. The two dates have different
// forms: bank_time is a bare string, while premium_treasure_time is wrapped in an object with a
// type name. auto_sell is written because -1 is not its default.
TEST(SaveFormat, NewPlayerIsWrittenToTheByte) {
    EXPECT_EQ(
        SerializeGameUserData(testing::FixedNewPlayer()),
        R"({"level":1,"exp":0,"coins":100,"diamonds":0,"enemy_level":1,"enemy_exp":0,"energy":240,)"
        R"("equipment_stive":0,"health":2147483647,"inventory_size":40,"drop_items":[)"
        R"({"uid":"a1_-AAAAAAAAAAAAAAAAA","item_id":1001,"count":1,"level":1,"strengthen":0,)"
        R"("attributes":[{"type":"Hp","value":108,"grade":"A"},{"type":"Attack","value":9,"grade":"C"},)"
        R"({"type":"Defense","value":5,"grade":"B"},{"type":"AttackSpeed","value":11,"grade":"S"}],)"
        R"("skill_ids":[]},)"
        R"({"uid":"a2_-BBBBBBBBBBBBBBBBB","item_id":1102,"count":1,"level":1,"strengthen":0,)"
        R"("attributes":[{"type":"Hp","value":108,"grade":"A"},{"type":"Attack","value":9,"grade":"C"},)"
        R"({"type":"Defense","value":5,"grade":"B"},{"type":"AttackSpeed","value":11,"grade":"S"}],)"
        R"("skill_ids":[7]}],"inventory_items":[],"equipment_slots":[null,null,null,null,null,null,)"
        R"(null,null,null,null,null,null],"add_attrbutes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
        R"("bank_level":0,"lucky_level":1,"bank_time":"2024-03-05 14:07:09",)"
        R"("premium_treasure_time":{"<>RealType":"engine::DateTime, tarnel",)"
        R"("<>Object":"2024-03-05 13:59:09"},"auto_sell":-1,"one_key_sell":-1,"sound_toggle":true})");
}

TEST(SaveFormat, HandWrittenFileWithEveryKindOfFieldReadsAndWritesBackToTheByte) {
    std::string text = EveryFieldFixture();
    GameUserData d = Parse(text);

    EXPECT_EQ(d.exp, 3456);
    EXPECT_EQ(d.health, 1234.5);
    ASSERT_EQ(d.inventory_items.size(), 2u);
    const ItemUserData& piece = *d.inventory_items[0];
    EXPECT_EQ(piece.group, "grpCCCCCCCCCCCCCCCCCC");
    EXPECT_TRUE(piece.isLock);
    ASSERT_TRUE(piece.attributes);
    EXPECT_EQ(piece.attributes->at(1),
              (EquipmentAttributeData{StatType::Attack, 105.5, AttributeGrade::S}));
    ASSERT_TRUE(piece.strength_attributes);
    EXPECT_EQ(piece.strength_attributes->at(0).type, StatType::AttackSpeed);
    // Repeated ids are kept, in their order.
    EXPECT_EQ(piece.skill_ids, (std::vector<int32_t>{3, 3, 17}));
    // An item with nothing set must still keep its place in the list.
    EXPECT_EQ(*d.inventory_items[1], ItemUserData{});
    // Absent attributes stay absent and do not become an empty list, which would be written
    // differently.
    EXPECT_FALSE(d.drop_items[0]->attributes);
    EXPECT_EQ(d.equipment_slots[0], "");
    // A slot refers to a piece by its uid; the item itself stays in the inventory list.
    EXPECT_EQ(d.equipment_slots[1], piece.uid);
    EXPECT_EQ(d.add_attrbutes[1], 0.1);
    EXPECT_EQ(d.add_attrbutes[16], -3.75);
    EXPECT_EQ(d.restart_time, engine::DateTime::FromCivil(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(d.lastEnergyRecoveryTime, engine::DateTime::FromCivil(1900, 1, 1));
    EXPECT_EQ(d.auto_sell, -1);
    EXPECT_EQ(d.one_key_sell, 2);
    EXPECT_TRUE(d.sound_toggle && d.tips_toggle && d.auto_pick);

    // The text must come back unchanged, so no field of the file may be lost, moved or reformatted
    // on the way.
    EXPECT_EQ(SerializeGameUserData(d), text);
}

// Each row changes one field of a constructed record, looks for the expected fragment and then
// reads the whole text back, so a value left out must return as the default.
TEST(SaveFormat, FieldsAtTheirDefaultsAreLeftOutAndReadBackAsConstructed) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*set)(GameUserData&);
        const char* written;  // nullptr: the key must be absent
    };
    const Case cases[] = {
        {"auto_sell off", [](GameUserData& d) { d.auto_sell = -1; }, R"("auto_sell":-1)"},
        {"auto_sell Common only", [](GameUserData& d) { d.auto_sell = 0; }, nullptr},
        {"one_key_sell", [](GameUserData& d) { d.one_key_sell = 3; }, R"("one_key_sell":3)"},
        {"auto pick on", [](GameUserData& d) { d.auto_pick = true; }, R"("auto_pick":true)"},
        {"equipped", [](GameUserData& d) { d.equipment_slots[11] = "u"; }, R"(null,"u"])"},
        {"item_id 0",
         [](GameUserData& d) {
             // Count, level, strengthen and skill_ids are written even at zero or empty, while
             // uid, item_id and attributes vanish at their defaults.
             d.drop_items.push_back(std::make_shared<ItemUserData>());
             d.drop_items.back()->count = 1;
         },
         R"([{"count":1,"level":0,"strengthen":0,"skill_ids":[]}])"},
        {"no group",
         [](GameUserData& d) {
             d.drop_items.push_back(std::make_shared<ItemUserData>());
             d.drop_items.back()->item_id = 9;
         },
         R"({"item_id":9,"count":0,)"},
    };
    for (const Case& c : cases) {
        GameUserData d;
        c.set(d);
        std::string json = SerializeGameUserData(d);
        if (c.written) {
            EXPECT_NE(json.find(c.written), std::string::npos) << c.name << ": " << json;
        }
        EXPECT_TRUE(testing::SameRecord(Parse(json), d)) << c.name;
    }
    // A missing auto_sell reads as 0, which means Common only. So -1 has to be written, or
    // switching it off would be lost with the next load.
    GameUserData off;
    off.auto_sell = -1;
    EXPECT_EQ(Parse(SerializeGameUserData(off)).auto_sell, -1);
    EXPECT_EQ(SerializeGameUserData(GameUserData{}).find("auto_sell"), std::string::npos);
    EXPECT_EQ(Parse(SerializeGameUserData(GameUserData{})).auto_sell, 0);
}

// 1e20 is written with all its 21 digits and 1e-7 with its leading zeros. The exact comparison
// after parsing shows that no precision is lost.
TEST(SaveFormat, NumbersAreDecimalWithoutExponentOrTrailingPoint) {
    const std::pair<double, const char*> cases[] = {
        {2147483647, R"("health":2147483647,)"},
        {0.1, R"("health":0.1,)"},
        {-0.5, R"("health":-0.5,)"},
        {1e20, R"("health":100000000000000000000,)"},
        {1e-7, R"("health":0.0000001,)"},
        {135, R"("health":135,)"},
    };
    for (auto [value, written] : cases) {
        GameUserData d;
        d.health = value;
        std::string json = SerializeGameUserData(d);
        EXPECT_NE(json.find(written), std::string::npos) << json;
        EXPECT_EQ(Parse(json).health, value);
    }
}

TEST(SaveFormat, StringsAreEscaped) {
    GameUserData d;
    d.equipment_slots[0] = "q\"b\\s\n\x01";
    std::string json = SerializeGameUserData(d);
    EXPECT_NE(json.find(R"("q\"b\\s\n\u0001")"), std::string::npos) << json;
    EXPECT_TRUE(testing::SameRecord(Parse(json), d));
}

// The writer looks for bytes to escape eight at a time: one at any place, in
// keys and values of any length (short ones go in whole), is escaped as the JSON library escapes
// it.
TEST(SaveFormat, EveryByteToEscapeIsFoundWhereverItStands) {
    // The second filler sits right beside the bytes to escape: '!' and '#' around the quote, '['
    // and ']' around the backslash, and the space just above the control characters. A search that
    // is off by one would wrongly escape them.
    for (const std::string filler : {"abcdefghijklmnopqrstuvwxyz", "\x7f!#[]~ "}) {
        // 66 is eight groups of eight bytes and two more, so the special byte falls on every
        // position in a group and also in the leftover tail.
        for (size_t length = 1; length <= 66; ++length) {
            for (size_t at = 0; at < length; ++at) {
                // The last two, space and 0x7f, must pass through unescaped. The zero byte must
                // not end the string early.
                for (char special : {'"', '\\', '\n', '\x01', '\x1f', '\0', ' ', '\x7f'}) {
                    std::string s;
                    for (size_t i = 0; i < length; ++i) s += filler[i % filler.size()];
                    s[at] = special;
                    std::string out;
                    JsonWriter w(out);
                    w.BeginObject();
                    // The same text goes in as key and as value, since both have to be escaped.
                    w.Key(s);
                    w.String(s);
                    w.EndObject();
                    nlohmann::json expected = nlohmann::json::object();
                    expected[s] = s;
                    ASSERT_EQ(out, expected.dump()) << length << " " << at;
                }
            }
        }
    }
    std::string chinese;
    // Bytes of UTF-8 text above 0x7f are copied as they are; only the quotes get a backslash.
    JsonWriter(chinese).String("获得\"宝箱\"");
    EXPECT_EQ(chinese, R"("获得\"宝箱\"")");
}

// Whole numbers take a shortcut; every double must still print as the
// shortest fixed form does, the sign of zero and the edges of the shortcut included.
TEST(SaveFormat, DoublesAreWrittenInTheShortestFixedFormWholeOrNot) {
    // 2^62, tried with its nearest doubles below and with both signs, is the edge of the shortcut.
    const double edge = std::ldexp(1.0, 62);
    // 4503599627370495.5 is the largest double that still has a fraction, and 9007199254740993 has
    // no double of its own, so it is rounded to the even neighbour ending in 2.
    for (double v : {0.0, -0.0, 1.0, -1.0, 0.5, -3.25, 1e-7, 123456789.0, 9007199254740993.0,
                     std::nextafter(edge, 0.0), -std::nextafter(edge, 0.0), edge, -edge, 1e20,
                     -1e300, std::nextafter(1.0, 2.0), 4503599627370495.5}) {
        // Fixed form writes every digit: -1e300 takes 302 characters, so a small buffer would not
        // do.
        char buf[400];
        const std::string expected(
            buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr);
        std::string out;
        JsonWriter(out).Double(v);
        EXPECT_EQ(out, expected) << v;
    }
}

// One writer lives through all the steps, so a text it kept for an item that has since changed,
// moved or gone would show up as a difference from the plain writer, which starts afresh each
// time.
TEST(SaveFormat, WriterThatKeepsItemTextsWritesWhatThePlainWriterDoesAfterAnyChange) {
    GameUserData d = testing::FixedNewPlayer();
    GameUserDataWriter writer;
    // The fixed seed gives the same changes on each run, so a failing step can be repeated.
    std::mt19937 random(11);
    for (int step = 0; step < 3000; ++step) {
        testing::ChangeItemsAtRandom(d, random);
        ASSERT_EQ(writer.Serialize(d), SerializeGameUserData(d)) << "step " << step;
    }
}

// 0.0 == -0.0 is true, yet they are written as 0 and -0. A writer that decides by == whether its
// kept text still fits would return the old one. Going from 0 to -0 and back tries the change in
// both directions.
TEST(SaveFormat, WriterTellsValuesApartThatCompareEqualButAreWrittenDifferently) {
    GameUserData d = testing::FixedNewPlayer();
    GameUserDataWriter writer;
    EquipmentAttributeData& hp = d.drop_items[0]->attributes->front();
    for (double value : {0.0, -0.0, 0.0}) {
        hp.value = value;
        const std::string json = writer.Serialize(d);
        EXPECT_EQ(json, SerializeGameUserData(d));
        // Here signbit is needed, because -0.0 < 0 is false.
        EXPECT_NE(json.find(std::signbit(value) ? R"("value":-0,)" : R"("value":0,)"),
                  std::string::npos);
    }
}

// Keys of no known field are skipped with whatever is nested in them. A null leaves the default
// (auto_sell stays 0), a short slot list leaves the remaining slots empty, a date without a time
// means midnight, and the type name in a wrapped date is not checked.
TEST(SaveFormat, ReaderTakesAnyOrderSkipsUnknownKeysAndKeepsMissingFields) {
    GameUserData d = Parse(
        R"({"unknown":{"deep":[1,2]},"coins":5,"equipment_slots":["x",null],"level":3,)"
        R"("drop_items":[{"extra":1,"skill_ids":[2],"uid":"k"}],"bank_time":"1900-01-01",)"
        R"("restart_time":{"<>RealType":"anything","<>Object":"2020-02-02 02:02:02"},"auto_sell":null})");
    GameUserData expected;
    expected.coins = 5;
    expected.level = 3;
    expected.equipment_slots[0] = "x";
    expected.drop_items.push_back(std::make_shared<ItemUserData>());
    expected.drop_items[0]->uid = "k";
    expected.drop_items[0]->skill_ids = {2};
    expected.bank_time = engine::DateTime::FromCivil(1900, 1, 1);
    expected.restart_time = engine::DateTime::FromCivil(2020, 2, 2, 2, 2, 2);
    EXPECT_TRUE(testing::SameRecord(d, expected));

    // An object without a single known key is still a valid record, with everything at its
    // default.
    EXPECT_TRUE(testing::SameRecord(Parse(R"({"nothing":"of ours"})"), GameUserData{}));
}

// Covers cut-off text, a top level that is no object, values of the wrong kind (1 is not a
// boolean), a wrapped date without its value and an unknown attribute name. The caller depends on
// the error text, so it must be filled each time.
TEST(SaveFormat, MalformedTextOrWrongKindsOfValuesFailTheParse) {
    for (const char* bad :
         {"", "not json", R"({"coins":1)", R"([1,2])", R"({"coins":"many"})",
          R"({"sound_toggle":1})", R"({"drop_items":{}})", R"({"drop_items":[3]})",
          R"({"bank_time":"yesterday"})", R"({"restart_time":{"<>RealType":"x"}})",
          R"({"inventory_items":[{"attributes":[{"type":"Luck"}]}]})"}) {
        std::string error;
        EXPECT_FALSE(ParseGameUserData(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The limits are tried one past the end: 2147483648 for 32 bits and 9223372036854775808 for 64.
// The count 4294967296 is 2^32, which would turn into 0 if it were simply cut to 32 bits.
TEST(SaveFormat, NumbersOutsideTheirFieldsTypeFailTheParse) {
    for (const char* bad :
         {R"({"level":6E9})", R"({"level":2147483648})", R"({"level":-2147483649})",
          R"({"exp":1e30})", R"({"exp":9223372036854775808})", R"({"coins":-1e10})",
          R"({"level":true})", R"({"inventory_items":[{"count":4294967296}]})",
          R"({"inventory_items":[{"attributes":[{"type":1e12}]}]})"}) {
        std::string error;
        EXPECT_FALSE(ParseGameUserData(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // A decimal point is accepted as long as the value is whole and fits.
    EXPECT_EQ(Parse(R"({"coins":2147483647.0})").coins, 2147483647);
    // The smallest 64-bit number fits its type, so it parses and is then clamped to 0. What does
    // not fit the type fails; what fits but is out of range is clamped.
    EXPECT_EQ(Parse(R"({"exp":-9223372036854775808})").exp, 0);
}

TEST(SaveFormat, LoadedValuesAreClampedToTheirRanges) {
    struct Case {
        const char* json;
        // A pointer to member lets one table check different fields, provided they are 32-bit
        // integers.
        int32_t GameUserData::*field;
        int32_t expected;
    } cases[] = {
        {R"({"coins":-5})", &GameUserData::coins, 0},
        {R"({"diamonds":-2147483648})", &GameUserData::diamonds, 0},
        {R"({"energy":-1})", &GameUserData::energy, 0},
        {R"({"energy":100000})", &GameUserData::energy, 480},
        {R"({"energy":300})", &GameUserData::energy, 300},
        {R"({"level":-3})", &GameUserData::level, 0},
        {R"({"level":2147483647})", &GameUserData::level, MaxRecordLevel},
        {R"({"enemy_level":2000000000})", &GameUserData::enemy_level, MaxRecordLevel},
        {R"({"inventory_size":1000})", &GameUserData::inventory_size, 90},
        {R"({"bank_level":99})", &GameUserData::bank_level, 10},
        {R"({"lucky_level":-7})", &GameUserData::lucky_level, 0},
        {R"({"auto_sell":-9})", &GameUserData::auto_sell, -1},
        {R"({"one_key_sell":17})", &GameUserData::one_key_sell, 5},
        {R"({"coins":2147483647})", &GameUserData::coins, 2147483647},
    };
    // Energy may be as high as 480, the ceiling for advertisement gains, so a loaded 300 is not
    // cut to 240. Coins have no limit below the largest 32-bit number.
    for (const Case& c : cases) EXPECT_EQ(Parse(c.json).*c.field, c.expected) << c.json;

    // Items inside the lists are clamped as well: negative count and level become 0, and 99999 is
    // lowered to the maximum level.
    GameUserData items =
        Parse(R"({"exp":-4,"inventory_items":[{"count":-2,"level":-1,"strengthen":99999}]})");
    EXPECT_EQ(items.exp, 0);
    ASSERT_EQ(items.inventory_items.size(), 1u);
    EXPECT_EQ(items.inventory_items[0]->count, 0);
    EXPECT_EQ(items.inventory_items[0]->level, 0);
    EXPECT_EQ(items.inventory_items[0]->strengthen, MaxRecordLevel);
}

// A result that overflowed would typically turn negative, hence the checks for more than zero. The
// level formula is also called with the largest 32-bit number directly, without the clamp that a
// load applies.
TEST(SaveFormat, RequirementsAndPricesOfTheLargestLoadedLevelsStayInRange) {
    GameUserData d = Parse(R"({"level":2147483647,"exp":9223372036854775807})");
    EXPECT_GT(GameDataManager::GetUpLevelExp(d.level), 0);
    EXPECT_GT(GameDataManager::GetUpLevelExp(std::numeric_limits<int32_t>::max()), 0);
    EXPECT_GT(GameDataManager::GetUpLuckyLevelDiamonds(MaxRecordLevel), 0);
}

}  // namespace
}  // namespace tarnel
