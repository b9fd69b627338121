#include "player/WrittenSaveReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SaveRecords.h"
#include "engine/core/DataFolder.h"
#include "player/SaveFormat.h"

namespace tarnel {
namespace {

std::string EveryFieldFixture() {
    std::string text;
    EXPECT_TRUE(engine::ReadFile(TARNEL_FIXTURES_DIR "/save/every_field.json", text));
    return text;
}

// The quick reader takes the text or leaves it to the tree; either way the
// parse gives what the tree alone gives.
void ExpectSameAsTheTree(const std::string& json, bool quickReaderTakesIt) {
    SCOPED_TRACE(json);
    EXPECT_EQ(ReadWrittenSave(json).has_value(), quickReaderTakesIt);
    std::string error, treeError;
    const std::optional<GameUserData> parsed = ParseGameUserData(json, error);
    const std::optional<GameUserData> tree = ParseGameUserDataTree(json, treeError);
    ASSERT_EQ(parsed.has_value(), tree.has_value()) << error << treeError;
    if (tree) {
        EXPECT_TRUE(testing::SameRecord(*parsed, *tree));
    }
    EXPECT_EQ(error, treeError);
}

TEST(WrittenSaveReader, TakesWhatTheWriterMakesAndReadsItAsTheTreeDoes) {
    GameUserData extremes = testing::FixedNewPlayer();
    extremes.exp = (int64_t{1} << 50) + 1;
    extremes.coins = -7;  // clamped after reading, by both
    extremes.health = -0.0;
    extremes.add_attrbutes = {0.1, 1e-7, -3.75, 123456789.125, 1e17, 2.5e-300};
    extremes.equipment_slots[3] = "a1_-AAAAAAAAAAAAAAAAA";
    extremes.drop_items.push_back(nullptr);
    extremes.drop_items[0]->strength_attributes.emplace();
    extremes.drop_items[1]->group = "g";
    extremes.drop_items[1]->isLock = true;
    extremes.restart_time = engine::DateTime::FromCivil(2030, 12, 31, 23, 59, 59);
    for (const std::string& json : {SerializeGameUserData(testing::FixedNewPlayer()),
                                    SerializeGameUserData(extremes), EveryFieldFixture()})
        ExpectSameAsTheTree(json, true);
}

TEST(WrittenSaveReader, TakesOtherOrdersNullsSpacesAndFormsOfNumbersTheWriterDoesNotUse) {
    for (
        const char* json : {
            R"({})",
            " \t\r\n{ \"coins\" : 5 , \"level\" : 3 } \n",
            R"({"level":3,"coins":5,"equipment_slots":[null,"x"],"add_attrbutes":[1.5e3,-0,2E-2]})",
            R"({"health":-0,"exp":-12,"coins":null,"drop_items":[null,{},null],"bank_time":null})",
            R"({"drop_items":[{"attributes":[{"type":1,"grade":0,"value":null}],"skill_ids":[]}]})",
            R"({"restart_time":"2020-02-02 02:02:02","bank_time":{"<>Object":"1900-01-01"}})",
            R"({"inventory_items":[],"equipment_slots":[],"add_attrbutes":[]})",
            R"({"coins":-5,"energy":100000,"lucky_level":-3})",
        })
        ExpectSameAsTheTree(json, true);
}

TEST(WrittenSaveReader, LeavesEverythingElseToTheTree) {
    for (const char* json : {
             "",
             "not json",
             "\xEF\xBB\xBF{\"coins\":1}",
             R"({"coins":1)",
             R"({"coins":1}x)",
             R"({"coins":1,})",
             R"({"coins":01})",
             R"({"unknown":{"deep":[1,2]},"coins":5})",
             R"({"coins":1,"coins":2})",
             R"({"equipment_slots":["q\"b"]})",
             "{\"equipment_slots\":[\"\xE9\x87\x91\"]}",
             R"({"level":2147483648})",
             R"({"exp":1234567890123456789})",
             R"({"coins":2147483647.0})",
             R"({"level":true})",
             R"({"health":1e999})",
             R"({"sound_toggle":1})",
             R"({"equipment_slots":["a","b","c","d","e","f","g","h","i","j","k","l","m"]})",
             R"({"drop_items":[{"skill_ids":[null]}]})",
             R"({"drop_items":[{"attributes":[null]}]})",
             R"({"inventory_items":[{"attributes":[{"type":"Luck"}]}]})",
             R"({"restart_time":{"<>RealType":"x"}})",
             R"({"restart_time":{"<>Object":"2020-02-02","other":1}})",
             R"({"bank_time":"yesterday"})",
         })
        ExpectSameAsTheTree(json, false);
}

TEST(WrittenSaveReader, ItemsKeptFromEarlierRecordsReadAsTheyWouldAfterAnyChange) {
    GameUserData d = testing::FixedNewPlayer();
    WrittenItemCache known;
    std::mt19937 random(5);
    for (int step = 0; step < 3000; ++step) {
        testing::ChangeItemsAtRandom(d, random);
        std::string json = SerializeGameUserData(d);
        // Now and then a text the writer would not make: a space inside an
        // item after its uid, or a record cut short.
        if (random() % 10 == 0) json.insert(json.find("\",", json.find("\"uid\"") + 1) + 1, " ");
        if (random() % 20 == 0) json.resize(json.size() / 2);
        SCOPED_TRACE("step " + std::to_string(step) + ": " + json);
        const std::optional<GameUserData> plain = ReadWrittenSave(json);
        const std::optional<GameUserData> cached = ReadWrittenSave(json, &known);
        ASSERT_EQ(cached.has_value(), plain.has_value());
        if (plain) {
            ASSERT_TRUE(testing::SameRecord(*cached, *plain));
        }
    }
}

}  // namespace
}  // namespace tarnel
