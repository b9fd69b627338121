// Save and load of a full record (90 inventory items, 30 drops), beside the
// cost of nlohmann's own dump and parse of the same JSON.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "player/ItemId.h"
#include "player/SaveFile.h"
#include "player/SaveFormat.h"

namespace {

using namespace tarnel;

// The index spreads the values so that neighbouring pieces differ. For i = 100, the first drop,
// this gives item_id 2100, level 32, strengthen 0, skills 10 and 20, and no lock.
std::shared_ptr<ItemUserData> Piece(int i) {
    auto piece = std::make_shared<ItemUserData>();
    ItemUserData& item = *piece;
    item.uid = NewItemId();
    item.item_id = 2000 + i;
    item.count = 1;
    item.level = 30 + i % 7;
    item.strengthen = i % 5;
    item.attributes = std::vector<EquipmentAttributeData>{
        {StatType::Hp, 3125.0 + i, AttributeGrade::A},
        {StatType::Attack, 312.0 + i, AttributeGrade::B},
        {StatType::Defense, 155.0 + i, AttributeGrade::D},
        {StatType::AttackSpeed, 47, AttributeGrade::S},
    };
    item.skill_ids = {i % 13 + 1, i % 4 + 20};
    item.isLock = i % 3 == 0;
    return piece;
}

GameUserData FullRecord() {
    GameUserData d;
    d.level = 35;
    d.coins = 123456;
    d.energy = 187;
    d.health = 10234.5;
    d.inventory_size = 90;
    for (int i = 0; i < 90; ++i) d.inventory_items.push_back(Piece(i));
    // Starting at 100 keeps the drops' item_id values (2100 to 2129) apart from the inventory's
    // (2000 to 2089).
    for (int i = 0; i < 30; ++i) d.drop_items.push_back(Piece(100 + i));
    // Slots refer to items by uid, so the inventory must be filled first and hold at least
    // EquipmentSlotCount pieces.
    for (size_t s = 0; s < EquipmentSlotCount; ++s)
        d.equipment_slots[s] = d.inventory_items[s]->uid;
    d.add_attrbutes[2] = 12.5;
    // A fixed date keeps this field the same from run to run.
    d.bank_time = engine::DateTime::FromCivil(2024, 6, 1, 12, 0, 0);
    d.premium_treasure_time = d.bank_time;
    d.auto_sell = 1;
    d.one_key_sell = 2;
    d.sound_toggle = true;
    return d;
}

// Owns a temporary directory for one benchmark and deletes it with all its contents on
// destruction. Declare it before the SaveFile that uses its path, so that it is destroyed after
// it.
class SaveFolder {
  public:
    SaveFolder() : path(std::filesystem::temp_directory_path() / ("tarnel-bench-" + NewItemId())) {
        std::filesystem::create_directories(path);
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Writing and loading must name the same user for the load benchmark to find its record.
constexpr std::string_view User = "benchuser";

void BM_SaveSerializeScrambleAtomicWrite(benchmark::State& state) {
    SaveFolder folder;
    SaveFile file(folder.path);
    GameUserData record = FullRecord();
    // The record is built once outside the loop, but its serialization is timed together with the
    // write.
    for (auto _ : state)
        benchmark::DoNotOptimize(file.WriteToSaveFile(SerializeGameUserData(record), User));
    state.SetLabel(std::to_string(SerializeGameUserData(record).size()) + " bytes");
}
BENCHMARK(BM_SaveSerializeScrambleAtomicWrite)->Unit(benchmark::kMicrosecond);

void BM_LoadReadUnscrambleParse(benchmark::State& state) {
    SaveFolder folder;
    SaveFile file(folder.path);
    // Written once before timing starts, so each pass loads the same file.
    file.WriteToSaveFile(SerializeGameUserData(FullRecord()), User);
    for (auto _ : state) benchmark::DoNotOptimize(file.Load(User));
}
BENCHMARK(BM_LoadReadUnscrambleParse)->Unit(benchmark::kMicrosecond);

void BM_Serialize(benchmark::State& state) {
    GameUserData record = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(SerializeGameUserData(record));
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

// As the game saves: a few fields change between saves, most items do not.
void BM_SerializeKeepingItemTexts(benchmark::State& state) {
    GameUserData record = FullRecord();
    // The writer outlives the passes, because item texts kept from one pass can only help in the
    // next.
    GameUserDataWriter writer;
    for (auto _ : state) {
        ++record.coins;
        // One inventory item changes per pass, moving round the bag: coins go from 123456 to
        // 123457, and 123457 % 90 picks item 67, then 68 on the next pass.
        ++record.inventory_items[static_cast<size_t>(record.coins) % 90]->count;
        benchmark::DoNotOptimize(writer.Serialize(record));
    }
}
BENCHMARK(BM_SerializeKeepingItemTexts)->Unit(benchmark::kMicrosecond);

void BM_Parse(benchmark::State& state) {
    // Serialized ahead of the loop, so only parsing into a record is timed.
    std::string json = SerializeGameUserData(FullRecord());
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ParseGameUserData(json, error));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

void BM_Scramble(benchmark::State& state) {
    std::string json = SerializeGameUserData(FullRecord());
    DataScrambler scrambler;
    for (auto _ : state) benchmark::DoNotOptimize(scrambler.Apply(json));
}
BENCHMARK(BM_Scramble)->Unit(benchmark::kMicrosecond);

void BM_NlohmannDump(benchmark::State& state) {
    // The ordered variant keeps members in the order they were written, so the dump covers the
    // same layout as the save text.
    auto json = nlohmann::ordered_json::parse(SerializeGameUserData(FullRecord()));
    for (auto _ : state) benchmark::DoNotOptimize(json.dump());
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMicrosecond);

// Builds only the generic tree and fills no GameUserData, which gives a baseline for BM_Parse.
void BM_NlohmannParse(benchmark::State& state) {
    std::string text = SerializeGameUserData(FullRecord());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMicrosecond);

}  // namespace
