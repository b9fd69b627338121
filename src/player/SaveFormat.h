#pragma once
// The record as compact JSON, to the byte: keys in field order, always-written
// fields even at zero, other fields left out at their defaults, null for an
// empty equipment slot, enumerations as names, optional date-times wrapped in
// {"<>RealType":…,"<>Object":…}. The reader takes keys in any order, skips
// unknown ones and leaves missing fields at the constructor's values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/GameUserData.h"
#include "player/WrittenSaveReader.h"

namespace tarnel {

// The type name written under "<>RealType"; the reader only needs the wrapper.
inline constexpr std::string_view DateTimeRealType = "engine::DateTime, tarnel";

std::string SerializeGameUserData(const GameUserData& data);

// Writes the same text as SerializeGameUserData, but keeps each item's text
// from one record to the next: an item whose values equal those of an item in
// the last record written (doubles to the bit) takes that text again. Keyed by
// the values themselves, a text never outlives a change to its item. Texts of
// items the last record no longer held are dropped. The item at the same
// place in the last record is tried first, as most places hold the same item.
class GameUserDataWriter {
  public:
    std::string Serialize(const GameUserData& data);

  private:
    struct ItemHash {
        size_t operator()(const ItemUserData& item) const;
    };
    struct SameItem {
        bool operator()(const ItemUserData& a, const ItemUserData& b) const;
    };
    struct ItemText {
        std::string json;
        uint64_t lastRecord = 0;
    };
    using Texts = std::unordered_map<ItemUserData, ItemText, ItemHash, SameItem>;
    const std::string& TextOf(const ItemUserData& item);
    Texts::value_type& EntryOf(const ItemUserData& item);
    void DropUnused();

    Texts _items;
    // The entries of the last record's items and of this one's so far, in
    // order; the map keeps its entries in place, and drops only unused ones.
    std::vector<Texts::value_type*> _lastOrder;
    std::vector<Texts::value_type*> _order;
    uint64_t _records = 0;
    size_t _usedThisRecord = 0;
};

// Nullopt when the text is not JSON or a field holds the wrong kind of value
// (a number outside its type included); `error` then says why. A parsed
// record has its values clamped to their valid ranges. Items in `known` are
// not read again (WrittenSaveReader.h).
std::optional<GameUserData> ParseGameUserData(std::string_view json, std::string& error,
                                              WrittenItemCache* known = nullptr);
// The same through a JSON tree, for any text: what ParseGameUserData falls back
// on when the text is not in the written form (WrittenSaveReader.h).
std::optional<GameUserData> ParseGameUserDataTree(std::string_view json, std::string& error);
// Stricter, for files from elsewhere: the text must also hold the fields
// every written record has, so another program's JSON is not taken for an
// empty record.
std::optional<GameUserData> ParseForeignGameUserData(std::string_view json, std::string& error);

// Ranges of a loaded record. The level caps lie far beyond play and keep every
// price and requirement computed from them inside 32 bits.
inline constexpr int32_t MaxRecordLevel = 4000;
inline constexpr int64_t MaxRecordExp = int64_t{1} << 50;
inline constexpr int32_t MaxRecordEnergy = 480;
inline constexpr int32_t MaxRecordInventorySize = 90;
inline constexpr int32_t MaxRecordBankLevel = 10;

// Counts and currencies at least 0, levels within their tables, energy
// within its advertisement ceiling; values already in range are untouched.
void ClampToValidRanges(GameUserData& data);

}  // namespace tarnel
