/*
 * Reads a save's JSON straight into a GameUserData in one forward pass, without building a tree.
 * It accepts the narrow form the game writes; at anything else Reader throws NotWrittenForm, which
 * ReadWrittenSave turns into nullopt so that the caller can use another reader. Object and Array
 * drive the pass and call back for each key or element, and the callbacks must consume exactly one
 * value. Items asks the optional WrittenItemCache whether an item's exact text was read before and
 * copies the known item if so. BeginRecord and EndRecord bracket a record, so that items gone from
 * the save leave the cache.
 */
#include "player/WrittenSaveReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "model/Enums.h"

namespace tarnel {

namespace {

// Thrown at the first thing outside the written form; never leaves this file.
struct NotWrittenForm {};

// A cursor over the text: each method reads from _pos and leaves it just after what it took.
// Strings come back as views into the text, so they hold as long as the caller's JSON does. There
// is no going back after a rejection; the whole record is given up.
class Reader {
  public:
    Reader(std::string_view text, WrittenItemCache* known) : _text(text), _known(known) {}

    GameUserData Record() {
        GameUserData d;
        Object([&](std::string_view key) { RecordField(key, d); });
        SkipSpace();
        // Only white space may follow the record; a second value or stray text rejects it.
        if (_pos != _text.size()) Reject();
        return d;
    }

  private:
    [[noreturn]] static void Reject() { throw NotWrittenForm{}; }

    char Peek() {
        SkipSpace();
        // The zero stands for the end of the text. No caller looks for a zero character, so Take
        // and Expect simply fail there.
        return _pos < _text.size() ? _text[_pos] : '\0';
    }
    void SkipSpace() {
        while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\t' ||
                                       _text[_pos] == '\n' || _text[_pos] == '\r'))
            ++_pos;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_pos;
        return true;
    }
    void Expect(char c) {
        if (!Take(c)) Reject();
    }
    bool TakeWord(std::string_view word) {
        SkipSpace();
        // substr stops at the end of the text, so a cut-off word does not match. What follows the
        // word is not looked at: "nullx" is rejected by the caller's next Expect.
        if (_text.substr(_pos, word.size()) != word) return false;
        _pos += word.size();
        return true;
    }
    size_t Digits() {
        // Skips no white space, so "1 2" cannot be read as one number. A count of zero tells the
        // caller that a required digit is missing.
        const size_t from = _pos;
        while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') ++_pos;
        return _pos - from;
    }

    // Calls `field` with each key, which reads its value.
    template <typename Field>
    void Object(Field&& field) {
        Expect('{');
        // Handled before the loop, because inside it a key must follow. That also rejects a comma
        // before the closing brace.
        if (Take('}')) return;
        // Every key is known, so an object has fewer than this.
        std::array<std::string_view, 32> seen;
        size_t count = 0;
        do {
            const std::string_view key = String();
            // A plain scan is enough for so few keys. The views compared point into the text, so
            // nothing is copied.
            for (size_t i = 0; i < count; ++i)
                if (seen[i] == key) Reject();  // the tree keeps the last: left to it
            // Keeps the write below inside the array. A record has 25 known keys; with more than
            // 32, the array must grow or full saves would be rejected.
            if (count == seen.size()) Reject();
            seen[count++] = key;
            Expect(':');
            field(key);
        } while (Take(','));
        Expect('}');
    }
    template <typename Element>
    void Array(Element&& element) {
        Expect('[');
        if (Take(']')) return;
        // The element must take one whole value, or the test for a comma lands in the middle of
        // it.
        do element();
        while (Take(','));
        Expect(']');
    }

    // Printable ASCII without escapes, which is all the writer makes of ids and names.
    std::string_view String() {
        Expect('"');
        const size_t start = _pos;
        for (; _pos < _text.size(); ++_pos) {
            const auto c = static_cast<unsigned char>(_text[_pos]);
            if (c == '"') {
                const std::string_view text = _text.substr(start, _pos - start);
                ++_pos;
                return text;
            }
            // An escape would need decoding and could not be returned as a view, so a name written
            // with one is rejected whole.
            if (c == '\\' || c < 0x20 || c >= 0x80) Reject();
        }
        Reject();
    }

    // The token's text with its kind. It is whole when it has neither fraction nor exponent, so
    // "1e2" is not, though its value is 100.
    struct Number {
        std::string_view text;
        bool whole = true;
    };
    // JSON's number grammar.
    Number NumberToken() {
        SkipSpace();
        const size_t start = _pos;
        Number number;
        if (_pos < _text.size() && _text[_pos] == '-') ++_pos;
        // A leading zero stands alone: of "012" only the "0" is taken, and the "1" then fails the
        // caller's test for a comma or closing bracket.
        if (_pos < _text.size() && _text[_pos] == '0')
            ++_pos;
        else if (Digits() == 0)
            Reject();
        if (_pos < _text.size() && _text[_pos] == '.') {
            ++_pos;
            number.whole = false;
            if (Digits() == 0) Reject();
        }
        if (_pos < _text.size() && (_text[_pos] == 'e' || _text[_pos] == 'E')) {
            ++_pos;
            number.whole = false;
            if (_pos < _text.size() && (_text[_pos] == '+' || _text[_pos] == '-')) ++_pos;
            if (Digits() == 0) Reject();
        }
        number.text = _text.substr(start, _pos - start);
        return number;
    }
    // At most 18 digits, which int64 holds whatever they are.
    static int64_t WholeValue(std::string_view text) {
        // The sign is not a digit: "-5" counts one. The text is never empty here, as NumberToken
        // rejects a number without digits.
        const size_t digits = text.size() - (text.front() == '-' ? 1 : 0);
        if (digits > 18) Reject();
        int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    template <typename Int>
    Int Integer() {
        const Number number = NumberToken();
        if (!number.whole) Reject();
        const int64_t value = WholeValue(number.text);
        // The value is read as int64 first, so that 2147483648 is seen to be too large for an
        // int32 and rejected instead of wrapping round.
        if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
            Reject();
        return static_cast<Int>(value);
    }
    // A whole number goes through an integer, as in the tree (so "-0" is 0);
    // any other is rounded correctly, as strtod does there.
    double Double() {
        const Number number = NumberToken();
        if (number.whole) return static_cast<double>(WholeValue(number.text));
        double value = 0;
        const char* end = number.text.data() + number.text.size();
        const auto [stop, error] = std::from_chars(number.text.data(), end, value);
        // Overflow such as 1e400, and values too small for a normal double, are rejected. Zero
        // needs its own exception, because isnormal is false for it and "0.0" must pass.
        if (error != std::errc() || stop != end || !std::isfinite(value) ||
            (value != 0 && !std::isnormal(value)))
            Reject();
        return value;
    }
    bool Bool() {
        if (TakeWord("true")) return true;
        if (TakeWord("false")) return false;
        Reject();
    }
    template <typename E>
    E Enum() {
        // Enums come as a number or as a name. A number is cast without a look at the enum's
        // members; a name must be one ParseEnum knows.
        if (Peek() != '"') return static_cast<E>(Integer<int32_t>());
        const std::optional<E> parsed = ParseEnum<E>(String());
        if (!parsed) Reject();
        return *parsed;
    }
    // Bare, or wrapped with its type name as optional date-times are written.
    engine::DateTime Time() {
        std::string_view text;
        if (Peek() == '{') {
            bool found = false;
            Object([&](std::string_view key) {
                // The two keys may come in either order, and the type name is read past without
                // being compared. The view kept in text outlives this lambda, because it points
                // into the JSON.
                if (key == "<>Object") {
                    text = String();
                    found = true;
                } else if (key == "<>RealType") {
                    String();
                } else {
                    Reject();
                }
            });
            if (!found) Reject();
        } else {
            text = String();
        }
        const std::optional<engine::DateTime> parsed = engine::DateTime::Parse(text);
        if (!parsed) Reject();
        return *parsed;
    }

    // A null leaves the field as constructed.
    template <typename T, typename Read>
    void Field(T& field, Read&& read) {
        // The value is read in full before it is assigned, so a rejection inside it leaves the
        // field untouched.
        if (!TakeWord("null")) field = read();
    }
    template <typename T, size_t N, typename Read>
    void FixedArray(std::array<T, N>& array, Read&& read) {
        size_t i = 0;
        Array([&] {
            if (i == N) Reject();  // the tree drops extra elements: left to it
            // The index moves on for a null too, so later elements keep their places: [1,null,3]
            // sets elements 0 and 2. A shorter list leaves the rest as the caller made them.
            Field(array[i++], read);
        });
    }
    std::vector<EquipmentAttributeData> Attributes() {
        std::vector<EquipmentAttributeData> list;
        Array([&] {
            // The reference stays valid while this object is read, as the list grows only at the
            // next element.
            EquipmentAttributeData& a = list.emplace_back();
            Object([&](std::string_view key) {
                if (key == "type")
                    Field(a.type, [&] { return Enum<StatType>(); });
                else if (key == "value")
                    Field(a.value, [&] { return Double(); });
                else if (key == "grade")
                    Field(a.grade, [&] { return Enum<AttributeGrade>(); });
                else
                    Reject();
            });
        });
        return list;
    }
    void ItemField(std::string_view key, ItemUserData& item) {
        const auto integer = [&] { return Integer<int32_t>(); };
        const auto text = [&] { return std::string(String()); };
        // Wrapped because the field is optional: an empty list in the text gives a present but
        // empty list, while null leaves the field as constructed.
        const auto attributes = [&] { return std::optional(Attributes()); };
        if (key == "uid")
            Field(item.uid, text);
        else if (key == "item_id")
            Field(item.item_id, integer);
        else if (key == "count")
            Field(item.count, integer);
        else if (key == "level")
            Field(item.level, integer);
        else if (key == "group")
            Field(item.group, text);
        else if (key == "strengthen")
            Field(item.strengthen, integer);
        else if (key == "attributes")
            Field(item.attributes, attributes);
        else if (key == "strength_attributes")
            Field(item.strength_attributes, attributes);
        else if (key == "skill_ids")
            Field(item.skill_ids, [&] {
                std::vector<int32_t> ids;
                Array([&] { ids.push_back(Integer<int32_t>()); });
                return ids;
            });
        else if (key == "isLock")
            Field(item.isLock, [&] { return Bool(); });
        else
            Reject();
    }
    // Null entries are dropped, as the tree reader drops them. An object
    // reads to the same item wherever it stands, so a known text is not read again.
    ItemUserDataList Items() {
        ItemUserDataList list;
        Array([&] {
            if (TakeWord("null")) return;
            // The cache compares raw text from the cursor, so the cursor must stand on the opening
            // brace. The same holds for the start of the slice kept further down.
            SkipSpace();
            size_t length = 0;
            if (const ItemUserData* known =
                    _known ? _known->Take(_text.substr(_pos), length) : nullptr) {
                // Each list gets its own copy, so a change to the item in the game does not alter
                // what the cache returns for the same text.
                list.push_back(std::make_shared<ItemUserData>(*known));
                _pos += length;
                return;
            }
            const size_t start = _pos;
            auto item = std::make_shared<ItemUserData>();
            Object([&](std::string_view key) { ItemField(key, *item); });
            // Kept only after the object has been read to its end, so a rejected item never enters
            // the cache. The slice runs from brace to brace, without the white space around it.
            if (_known) _known->Keep(_text.substr(start, _pos - start), *item);
            list.push_back(std::move(item));
        });
        return list;
    }
    void RecordField(std::string_view key, GameUserData& d) {
        const auto int32 = [&] { return Integer<int32_t>(); };
        const auto int64 = [&] { return Integer<int64_t>(); };
        const auto boolean = [&] { return Bool(); };
        // For the optional times; bank_time is a plain date-time and calls Time directly.
        const auto time = [&] { return std::optional(Time()); };
        const auto items = [&] { return Items(); };
        if (key == "level")
            Field(d.level, int32);
        else if (key == "exp")
            Field(d.exp, int64);
        else if (key == "coins")
            Field(d.coins, int32);
        else if (key == "diamonds")
            Field(d.diamonds, int32);
        else if (key == "enemy_level")
            Field(d.enemy_level, int32);
        else if (key == "enemy_exp")
            Field(d.enemy_exp, int64);
        else if (key == "energy")
            Field(d.energy, int32);
        else if (key == "equipment_stive")
            Field(d.equipment_stive, int32);
        else if (key == "health")
            Field(d.health, [&] { return Double(); });
        else if (key == "inventory_size")
            Field(d.inventory_size, int32);
        else if (key == "drop_items")
            Field(d.drop_items, items);
        else if (key == "inventory_items")
            Field(d.inventory_items, items);
        else if (key == "equipment_slots")
            Field(d.equipment_slots, [&] {
                // Starts empty and replaces the whole field, so slots that are null or left out
                // end up as empty strings. The bonuses below work alike, with zeros.
                std::array<std::string, EquipmentSlotCount> slots;
                FixedArray(slots, [&] { return std::string(String()); });
                return slots;
            });
        else if (key == "add_attrbutes")
            Field(d.add_attrbutes, [&] {
                std::array<double, AddAttributeCount> bonuses{};
                FixedArray(bonuses, [&] { return Double(); });
                return bonuses;
            });
        else if (key == "bank_level")
            Field(d.bank_level, int32);
        else if (key == "lucky_level")
            Field(d.lucky_level, int32);
        else if (key == "bank_time")
            Field(d.bank_time, [&] { return Time(); });
        else if (key == "restart_time")
            Field(d.restart_time, time);
        else if (key == "premium_treasure_time")
            Field(d.premium_treasure_time, time);
        else if (key == "lastEnergyRecoveryTime")
            Field(d.lastEnergyRecoveryTime, time);
        else if (key == "auto_sell")
            Field(d.auto_sell, int32);
        else if (key == "one_key_sell")
            Field(d.one_key_sell, int32);
        else if (key == "sound_toggle")
            Field(d.sound_toggle, boolean);
        else if (key == "tips_toggle")
            Field(d.tips_toggle, boolean);
        else if (key == "auto_pick")
            Field(d.auto_pick, boolean);
        else
            Reject();
    }

    // Not owned: the JSON must outlive the reader.
    std::string_view _text;
    size_t _pos = 0;
    // Null when the caller wants no cache; each item is then read in full.
    WrittenItemCache* _known;
};

}  // namespace

// After a rejection EndRecord is not called, so nothing is dropped from the cache. Items kept up
// to that point were read whole and stay usable, and the next BeginRecord starts a new count.
// Exceptions other than NotWrittenForm pass through.
std::optional<GameUserData> ReadWrittenSave(std::string_view json, WrittenItemCache* known) {
    if (known) known->BeginRecord();
    try {
        GameUserData record = Reader(json, known).Record();
        if (known) known->EndRecord();
        return record;
    } catch (const NotWrittenForm&) {
        return std::nullopt;
    }
}

void WrittenItemCache::BeginRecord() {
    // The new number makes each entry's mark out of date at once, without visiting the entries.
    ++_records;
    _heldThisRecord = 0;
}

// Finds the uid without parsing, provided it comes first and without spaces:
// {"uid":"a1","count":2} gives a1. Any other start gives an empty view, as an empty uid does, and
// such items are left out of the cache.
std::string_view WrittenItemCache::UidOf(std::string_view text) {
    constexpr std::string_view start = R"({"uid":")";
    if (!text.starts_with(start)) return {};
    const size_t end = text.find('"', start.size());
    return end == std::string_view::npos ? std::string_view()
                                         : text.substr(start.size(), end - start.size());
}

void WrittenItemCache::MarkHeld(Known& known) {
    // Tested before the mark is renewed, so an item met twice in one record counts once. EndRecord
    // relies on that count.
    if (known.lastRecord != _records) ++_heldThisRecord;
    known.lastRecord = _records;
}

const ItemUserData* WrittenItemCache::Take(std::string_view rest, size_t& length) {
    const std::string_view uid = UidOf(rest);
    if (uid.empty()) return nullptr;
    auto it = _items.find(uid);
    // The uid finds the candidate, but the full text decides. If "count":2 has become "count":3
    // the prefix differs, the item is read anew and Keep replaces the entry. As the kept text ends
    // with its closing brace, a match covers the whole object. The length is set only on a match.
    if (it == _items.end() || !rest.starts_with(it->second.text)) return nullptr;
    MarkHeld(it->second);
    length = it->second.text.size();
    return &it->second.item;
}

void WrittenItemCache::Keep(std::string_view text, const ItemUserData& item) {
    const std::string_view uid = UidOf(text);
    if (uid.empty()) return;
    // One entry per uid: if two items share a uid but differ in text, the later one read takes the
    // place.
    Known& known = _items[std::string(uid)];
    known.text = text;
    known.item = item;
    MarkHeld(known);
}

void WrittenItemCache::EndRecord() {
    // Each held entry was counted once, so equal numbers mean there is nothing to drop and the
    // scan is saved. With 300 entries and 299 held, the scan removes the one whose mark is old.
    if (_items.size() == _heldThisRecord) return;
    std::erase_if(_items,
                  [this](const auto& entry) { return entry.second.lastRecord != _records; });
}

}  // namespace tarnel
