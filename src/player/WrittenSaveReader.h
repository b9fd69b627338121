#pragma once
// A reader of the record in the form SerializeGameUserData writes, straight
// into the record without building a JSON tree: a board load reads the record
// back each time, and the tree was most of that cost. It takes known keys in
// any order, nulls and JSON whitespace; anything else (an unknown or repeated
// key, a string with escapes or non-ASCII bytes, a number outside its field or
// in a form the writer never uses, a damaged text) gives nullopt, and the
// general reader, which says what is wrong, reads it instead. What it reads
// equals what the general reader makes of the same text, before clamping.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "player/GameUserData.h"

namespace tarnel {

// Items read before, each under its uid with the text it was read from: an
// item whose text is the same as that of an item of the last record read is
// copied instead of read again. Items the last record did not hold are dropped.
class WrittenItemCache {
  public:
    void BeginRecord();
    // The item whose text `rest` begins with, and the length of that text;
    // null when there is none. The item is held by this record from now on.
    const ItemUserData* Take(std::string_view rest, size_t& length);
    // `item` was read from `text`, which is whole from its '{' to its '}'.
    void Keep(std::string_view text, const ItemUserData& item);
    // Drops the items this record did not hold.
    void EndRecord();

  private:
    struct Known {
        std::string text;
        ItemUserData item;
        uint64_t lastRecord = 0;
    };
    struct UidHash {
        using is_transparent = void;
        size_t operator()(std::string_view uid) const { return std::hash<std::string_view>()(uid); }
    };
    // Empty when the text does not begin with a uid.
    static std::string_view UidOf(std::string_view text);
    void MarkHeld(Known& known);

    std::unordered_map<std::string, Known, UidHash, std::equal_to<>> _items;
    uint64_t _records = 0;
    size_t _heldThisRecord = 0;
};

// With `known`, items are looked up there first and kept there once read.
std::optional<GameUserData> ReadWrittenSave(std::string_view json,
                                            WrittenItemCache* known = nullptr);

}  // namespace tarnel
