/*
 * Turns a player record into compact JSON text and back. One template fixes the order of the keys
 * and takes the item writer as an argument, so the plain function and the writer that reuses item
 * texts differ only in how an item is put out. Reading tries the quick reader for the written form
 * first and falls back to a JSON tree, where overloads chosen by field type throw on a bad value
 * and the entry point turns the throw into an error text. Both ways end in the same clamping. The
 * reusing writer carries state between calls, so calls on one instance must not overlap.
 */
#include "player/SaveFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "player/JsonWriter.h"

namespace tarnel {

namespace {

template <typename Int>
void WriteInteger(JsonWriter& w, JsonKey key, Int value) {
    w.Key(key);
    w.Integer(value);
}

// Leaving a zero out loses nothing only for a field that is constructed as zero, because a missing
// key leaves the field as constructed when read.
template <typename Int>
void WriteUnlessZero(JsonWriter& w, JsonKey key, Int value) {
    if (value != 0) WriteInteger(w, key, value);
}

void WriteIfTrue(JsonWriter& w, JsonKey key, bool value) {
    if (!value) return;
    w.Key(key);
    w.Bool(true);
}

void WriteUnlessEmpty(JsonWriter& w, JsonKey key, const std::string& value) {
    if (value.empty()) return;
    w.Key(key);
    w.String(value);
}

// An absent list writes no key while an empty one writes [], so the two states stay apart when
// read back.
void WriteAttributes(JsonWriter& w, JsonKey key,
                     const std::optional<std::vector<EquipmentAttributeData>>& list) {
    if (!list) return;
    w.Key(key);
    w.BeginArray();
    for (const EquipmentAttributeData& a : *list) {
        w.BeginObject();
        w.Key("type");
        w.String(EnumName(a.type));
        w.Key("value");
        w.Double(a.value);
        w.Key("grade");
        w.String(EnumName(a.grade));
        w.EndObject();
    }
    w.EndArray();
}

// A field added here also needs its Read call in the item's ReadValue, or it is lost without an
// error on the way through the tree.
void WriteItem(JsonWriter& w, const ItemUserData& item) {
    w.BeginObject();
    WriteUnlessEmpty(w, "uid", item.uid);
    WriteUnlessZero(w, "item_id", item.item_id);
    WriteInteger(w, "count", item.count);
    WriteInteger(w, "level", item.level);
    WriteUnlessEmpty(w, "group", item.group);
    WriteInteger(w, "strengthen", item.strengthen);
    WriteAttributes(w, "attributes", item.attributes);
    WriteAttributes(w, "strength_attributes", item.strength_attributes);
    w.Key("skill_ids");
    w.BeginArray();
    for (int32_t id : item.skill_ids) w.Integer(id);
    w.EndArray();
    WriteIfTrue(w, "isLock", item.isLock);
    w.EndObject();
}

// A null pointer keeps its place in the text, but the tree reader drops it: a, null, b comes back
// as a, b.
template <typename ItemWriter>
void WriteItems(JsonWriter& w, JsonKey key, const ItemUserDataList& items, ItemWriter& writeItem) {
    w.Key(key);
    w.BeginArray();
    for (const std::shared_ptr<ItemUserData>& item : items) {
        if (item)
            writeItem(w, *item);
        else
            w.Null();
    }
    w.EndArray();
}

void WriteOptionalTime(JsonWriter& w, JsonKey key, const std::optional<engine::DateTime>& time) {
    if (!time) return;
    w.Key(key);
    w.BeginObject();
    w.Key("<>RealType");
    w.String(DateTimeRealType);
    w.Key("<>Object");
    w.String(time->ToString());
    w.EndObject();
}

// `writeItem(w, item)` writes each item.
template <typename ItemWriter>
std::string WriteRecord(const GameUserData& d, ItemWriter&& writeItem) {
    std::string out;
    // An estimate to spare regrowth, 512 bytes for the fixed fields and 320 per item, so 100 items
    // reserve 32512. A low guess costs only a reallocation.
    out.reserve(512 + 320 * (d.drop_items.size() + d.inventory_items.size()));
    JsonWriter w(out);
    w.BeginObject();
    WriteInteger(w, "level", d.level);
    WriteInteger(w, "exp", d.exp);
    WriteInteger(w, "coins", d.coins);
    WriteInteger(w, "diamonds", d.diamonds);
    WriteInteger(w, "enemy_level", d.enemy_level);
    WriteInteger(w, "enemy_exp", d.enemy_exp);
    WriteInteger(w, "energy", d.energy);
    WriteInteger(w, "equipment_stive", d.equipment_stive);
    w.Key("health");
    w.Double(d.health);
    WriteInteger(w, "inventory_size", d.inventory_size);
    WriteItems(w, "drop_items", d.drop_items, writeItem);
    WriteItems(w, "inventory_items", d.inventory_items, writeItem);
    w.Key("equipment_slots");
    w.BeginArray();
    // The null holds the empty slot's position, so the uids after it keep their slot numbers when
    // read.
    for (const std::string& uid : d.equipment_slots) {
        if (uid.empty())
            w.Null();
        else
            w.String(uid);
    }
    w.EndArray();
    // Keys must match ReadRecord letter for letter. A mismatch raises no error; the field just
    // keeps its constructed value.
    w.Key("add_attrbutes");
    w.BeginArray();
    for (double bonus : d.add_attrbutes) w.Double(bonus);
    w.EndArray();
    WriteInteger(w, "bank_level", d.bank_level);
    WriteInteger(w, "lucky_level", d.lucky_level);
    w.Key("bank_time");
    w.String(d.bank_time.ToString());
    WriteOptionalTime(w, "restart_time", d.restart_time);
    WriteOptionalTime(w, "premium_treasure_time", d.premium_treasure_time);
    WriteOptionalTime(w, "lastEnergyRecoveryTime", d.lastEnergyRecoveryTime);
    WriteUnlessZero(w, "auto_sell", d.auto_sell);
    WriteUnlessZero(w, "one_key_sell", d.one_key_sell);
    WriteIfTrue(w, "sound_toggle", d.sound_toggle);
    WriteIfTrue(w, "tips_toggle", d.tips_toggle);
    WriteIfTrue(w, "auto_pick", d.auto_pick);
    w.EndObject();
    return out;
}

using Json = nlohmann::json;

// Reading: a wrong kind of value throws, which fails the whole parse. So does
// a number outside its field's type, which a plain conversion would wrap or
// leave undefined.
template <typename Int>
void ReadInteger(const Json& j, Int& v) {
    using Limits = std::numeric_limits<Int>;
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and one
    // beyond the signed 64-bit range would turn negative there. In the double case the upper bound
    // is the negated minimum, exclusive: for int32_t that is 2147483648, and for int64_t the
    // maximum itself has no exact double.
    bool fits = false;
    if (j.is_number_unsigned())
        fits = j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
    else if (j.is_number_integer())
        fits = j.get<int64_t>() >= Limits::min() && j.get<int64_t>() <= Limits::max();
    else if (j.is_number_float())
        // The bounds are exact doubles; NaN fails both comparisons.
        fits = j.get<double>() >= static_cast<double>(Limits::min()) &&
               j.get<double>() < -static_cast<double>(Limits::min());
    else
        v = j.get<Int>();  // throws the reader's type error
    // 3000000000 read into an int32_t ends here. The flag is also still false after the last
    // branch, so a boolean, which the library converts to a 32-bit integer without complaint, is
    // refused too.
    if (!fits) throw std::out_of_range("number out of range: " + j.dump());
    // A double loses its fraction toward zero, so 12.9 reads as 12.
    v = j.is_number_float() ? static_cast<Int>(j.get<double>()) : j.get<Int>();
}
void ReadValue(const Json& j, int32_t& v) {
    ReadInteger(j, v);
}
void ReadValue(const Json& j, int64_t& v) {
    ReadInteger(j, v);
}
void ReadValue(const Json& j, double& v) {
    v = j.get<double>();
}
void ReadValue(const Json& j, bool& v) {
    v = j.get<bool>();
}
void ReadValue(const Json& j, std::string& v) {
    v = j.get<std::string>();
}

void ReadValue(const Json& j, engine::DateTime& v) {
    // Optional date-times come wrapped; plain ones are the bare text.
    const Json& text = j.is_object() ? j.at("<>Object") : j;
    std::optional<engine::DateTime> parsed = engine::DateTime::Parse(text.get<std::string>());
    if (!parsed) throw std::runtime_error("bad date-time " + text.dump());
    v = *parsed;
}

// Names are what the writer puts out, but a number is taken too, checked against int32_t and then
// cast. A name ParseEnum does not know fails the whole record.
template <typename E>
void ReadEnum(const Json& j, E& v) {
    if (j.is_number()) {
        int32_t number = 0;
        ReadInteger(j, number);
        v = static_cast<E>(number);
        return;
    }
    std::optional<E> parsed = ParseEnum<E>(j.get<std::string>());
    if (!parsed) throw std::runtime_error("unknown name " + j.dump());
    v = *parsed;
}

// These must be declared before the templates that call them. Argument-dependent lookup does not
// see into an unnamed namespace, so a template finds only the overloads declared above its own
// definition.
void ReadValue(const Json& j, EquipmentAttributeData& a);
void ReadValue(const Json& j, ItemUserData& item);
template <typename T>
void ReadValue(const Json& j, std::vector<T>& list);

// A null entry is dropped rather than handed on as an empty pointer.
void ReadValue(const Json& j, ItemUserDataList& list) {
    list.clear();
    list.reserve(j.size());
    // get_ref throws on anything but an array. Looping over the value itself would also accept an
    // object, or a single number as a list of one.
    for (const Json& element : j.get_ref<const Json::array_t&>()) {
        if (element.is_null()) continue;
        auto item = std::make_shared<ItemUserData>();
        ReadValue(element, *item);
        list.push_back(std::move(item));
    }
}

// The optional is filled before its value is read. Read never passes a null on, so a missing or
// null key leaves it empty, while [] gives a list that is present and has no elements.
template <typename T>
void ReadValue(const Json& j, std::optional<T>& v) {
    ReadValue(j, v.emplace());
}

// Unlike in the item list, a null element is not skipped here: it reaches the element's reader,
// which throws, and the record fails.
template <typename T>
void ReadValue(const Json& j, std::vector<T>& list) {
    list.clear();
    list.reserve(j.size());
    for (const Json& element : j.get_ref<const Json::array_t&>())
        ReadValue(element, list.emplace_back());
}

// Extra elements are dropped; missing ones keep their value.
template <typename T, size_t N>
void ReadValue(const Json& j, std::array<T, N>& array) {
    // With N at 3, a list of five gives its first three and a list of two leaves the third entry
    // alone. A null also leaves its entry alone.
    const Json::array_t& elements = j.get_ref<const Json::array_t&>();
    for (size_t i = 0; i < N && i < elements.size(); ++i)
        if (!elements[i].is_null()) ReadValue(elements[i], array[i]);
}

const Json::object_t& AsObject(const Json& j) {
    return j.get_ref<const Json::object_t&>();
}

// A missing key or null leaves the field as constructed.
template <typename T>
void Read(const Json::object_t& obj, const char* key, T& field) {
    auto it = obj.find(key);
    if (it != obj.end() && !it->second.is_null()) ReadValue(it->second, field);
}

// Follows the same rule as Read for missing and null, but stands apart because no ReadValue
// overload takes an enumeration.
template <typename E>
void ReadEnumField(const Json::object_t& obj, const char* key, E& field) {
    auto it = obj.find(key);
    if (it != obj.end() && !it->second.is_null()) ReadEnum(it->second, field);
}

void ReadValue(const Json& j, EquipmentAttributeData& a) {
    const Json::object_t& obj = AsObject(j);
    ReadEnumField(obj, "type", a.type);
    Read(obj, "value", a.value);
    ReadEnumField(obj, "grade", a.grade);
}

void ReadValue(const Json& j, ItemUserData& item) {
    const Json::object_t& obj = AsObject(j);
    Read(obj, "uid", item.uid);
    Read(obj, "item_id", item.item_id);
    Read(obj, "count", item.count);
    Read(obj, "level", item.level);
    Read(obj, "group", item.group);
    Read(obj, "strengthen", item.strengthen);
    Read(obj, "attributes", item.attributes);
    Read(obj, "strength_attributes", item.strength_attributes);
    Read(obj, "skill_ids", item.skill_ids);
    Read(obj, "isLock", item.isLock);
}

// Only the outer kind is required here: [] throws, while {} passes and gives a record as
// constructed.
void ReadRecord(const Json& j, GameUserData& d) {
    const Json::object_t& obj = AsObject(j);
    Read(obj, "level", d.level);
    Read(obj, "exp", d.exp);
    Read(obj, "coins", d.coins);
    Read(obj, "diamonds", d.diamonds);
    Read(obj, "enemy_level", d.enemy_level);
    Read(obj, "enemy_exp", d.enemy_exp);
    Read(obj, "energy", d.energy);
    Read(obj, "equipment_stive", d.equipment_stive);
    Read(obj, "health", d.health);
    Read(obj, "inventory_size", d.inventory_size);
    Read(obj, "drop_items", d.drop_items);
    Read(obj, "inventory_items", d.inventory_items);
    Read(obj, "equipment_slots", d.equipment_slots);
    Read(obj, "add_attrbutes", d.add_attrbutes);
    Read(obj, "bank_level", d.bank_level);
    Read(obj, "lucky_level", d.lucky_level);
    Read(obj, "bank_time", d.bank_time);
    Read(obj, "restart_time", d.restart_time);
    Read(obj, "premium_treasure_time", d.premium_treasure_time);
    Read(obj, "lastEnergyRecoveryTime", d.lastEnergyRecoveryTime);
    Read(obj, "auto_sell", d.auto_sell);
    Read(obj, "one_key_sell", d.one_key_sell);
    Read(obj, "sound_toggle", d.sound_toggle);
    Read(obj, "tips_toggle", d.tips_toggle);
    Read(obj, "auto_pick", d.auto_pick);
}

}  // namespace

std::string SerializeGameUserData(const GameUserData& d) {
    return WriteRecord(d, [](JsonWriter& w, const ItemUserData& item) { WriteItem(w, item); });
}

std::string GameUserDataWriter::Serialize(const GameUserData& d) {
    // Raising the number makes the marks of earlier records stale at once, without a walk over the
    // map. It is 1 for the first record, so the 0 in a fresh entry never counts as used.
    ++_records;
    _usedThisRecord = 0;
    _order.clear();
    std::string out = WriteRecord(
        d, [this](JsonWriter& w, const ItemUserData& item) { w.Fragment(TextOf(item)); });
    // Must follow the writing, which marks the entries in use. Afterwards _lastOrder may point at
    // erased entries; the swap puts this record's pointers in its place, and the stale ones are
    // cleared at the next call before anything reads them.
    DropUnused();
    _lastOrder.swap(_order);
    return out;
}

GameUserDataWriter::Texts::value_type& GameUserDataWriter::EntryOf(const ItemUserData& item) {
    // The number of items written so far in this record, running on from the drop items into the
    // inventory, with null pointers not counted. If the last record held A, B, C and this one
    // holds B, C, both places miss and the map finds the entries by hash instead.
    const size_t place = _order.size();
    if (place < _lastOrder.size() && SameItem()(_lastOrder[place]->first, item))
        return *_lastOrder[place];
    // The map keeps its own copy of the item as the key, so a later change in play cannot alter a
    // stored key. The text is written only when the entry is new.
    auto [it, added] = _items.try_emplace(item);
    if (added) {
        JsonWriter w(it->second.json);
        WriteItem(w, item);
    }
    return *it;
}

const std::string& GameUserDataWriter::TextOf(const ItemUserData& item) {
    Texts::value_type& entry = EntryOf(item);
    // Comes after EntryOf, which takes the length of _order as the place of the current item.
    _order.push_back(&entry);
    ItemText& text = entry.second;
    // Equal items share one entry, so it is counted only at its first use in this record. Two
    // equal items add two pointers to _order but one to the count.
    if (text.lastRecord != _records) ++_usedThisRecord;
    text.lastRecord = _records;
    return text.json;
}

void GameUserDataWriter::DropUnused() {
    // The count covers distinct entries of this map, so equal numbers mean none is unused and the
    // walk can be skipped. Entries holding a NaN, which no lookup can find again, are removed by
    // the walk as well.
    if (_items.size() == _usedThisRecord) return;
    std::erase_if(_items,
                  [this](const auto& entry) { return entry.second.lastRecord != _records; });
}

namespace {

// Mixes one more value into a hash (the 64-bit golden ratio spreads the bits).
void Mix(size_t& hash, uint64_t value) {
    // The shifted terms make the order of the calls matter, so count 1 with level 2 does not
    // simply mix to the same hash as count 2 with level 1.
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

// For items that compare equal: 0 and -0 do, but are written differently.
bool SameBits(const std::optional<std::vector<EquipmentAttributeData>>& a,
              const std::optional<std::vector<EquipmentAttributeData>>& b) {
    // Reads b without a test, since equality has already shown that both lists are present and
    // equally long. Only the doubles need a second look.
    return !a || std::equal(a->begin(), a->end(), b->begin(), b->end(),
                            [](const EquipmentAttributeData& x, const EquipmentAttributeData& y) {
                                return std::bit_cast<uint64_t>(x.value) ==
                                       std::bit_cast<uint64_t>(y.value);
                            });
}

}  // namespace

// The uid tells items apart; the fields that change in play keep a changed
// item's text apart from its old one. The rest is left to the comparison.
size_t GameUserDataWriter::ItemHash::operator()(const ItemUserData& item) const {
    size_t hash = std::hash<std::string_view>()(item.uid);
    Mix(hash, static_cast<uint32_t>(item.item_id));
    Mix(hash, static_cast<uint32_t>(item.count));
    Mix(hash, static_cast<uint32_t>(item.level));
    Mix(hash, static_cast<uint32_t>(item.strengthen));
    Mix(hash, item.isLock);
    return hash;
}

// The item's own comparison takes in every field, a field added later too;
// a NaN is unequal to itself, so an item holding one is written anew each time.
bool GameUserDataWriter::SameItem::operator()(const ItemUserData& a, const ItemUserData& b) const {
    // The plain comparison has to stay first, as SameBits relies on its result.
    return a == b && SameBits(a.attributes, b.attributes) &&
           SameBits(a.strength_attributes, b.strength_attributes);
}

std::optional<GameUserData> ParseGameUserData(std::string_view json, std::string& error,
                                              WrittenItemCache* known) {
    // A text the quick reader turns down is parsed again from the start, so a refusal costs time
    // and not the record. The fallback neither uses nor fills `known`, and it alone sets `error`.
    std::optional<GameUserData> data = ReadWrittenSave(json, known);
    if (!data) return ParseGameUserDataTree(json, error);
    ClampToValidRanges(*data);
    return data;
}

std::optional<GameUserData> ParseGameUserDataTree(std::string_view json, std::string& error) {
    // The last argument turns exceptions off, so malformed text, including anything left over
    // after the first value, gives a discarded value instead.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    GameUserData data;
    // Catches the library's type errors as well as the range, name and date errors thrown above.
    // The half-filled record is local and goes no further.
    try {
        ReadRecord(root, data);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    ClampToValidRanges(data);
    return data;
}

std::optional<GameUserData> ParseForeignGameUserData(std::string_view json, std::string& error) {
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    // A discarded value is not an object either, so this one test covers malformed text and a list
    // or bare number alike.
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // WriteRecord puts these keys out even at zero. Only their presence is tested; the kinds of
    // their values are left to the parse below, which reads the text anew.
    for (const char* key : {"level", "enemy_level", "coins", "inventory_size"}) {
        if (!root.contains(key)) {
            error = std::string("no \"") + key + "\" field";
            return std::nullopt;
        }
    }
    return ParseGameUserData(json, error);
}

void ClampToValidRanges(GameUserData& d) {
    // The field's own type is named because the bounds often differ from it and std::clamp takes a
    // single type. Each bound is converted to that type, so it has to fit.
    const auto clamp = [](auto& value, auto low, auto high) {
        value = std::clamp<std::remove_reference_t<decltype(value)>>(value, low, high);
    };
    // A level of 5000 becomes 4000 and one of -3 becomes 0.
    clamp(d.level, 0, MaxRecordLevel);
    clamp(d.enemy_level, 0, MaxRecordLevel);
    clamp(d.exp, int64_t{0}, MaxRecordExp);
    clamp(d.coins, 0, std::numeric_limits<int32_t>::max());
    clamp(d.diamonds, 0, std::numeric_limits<int32_t>::max());
    clamp(d.energy, 0, MaxRecordEnergy);
    clamp(d.inventory_size, 0, MaxRecordInventorySize);
    clamp(d.bank_level, 0, MaxRecordBankLevel);
    clamp(d.lucky_level, 0, MaxRecordLevel);
    // The upper bound is tied to Mythic, so a rarity numbered above it would be cut down to it
    // until the bound is changed.
    clamp(d.auto_sell, -1, static_cast<int32_t>(ItemRarity::Mythic));
    clamp(d.one_key_sell, -1, static_cast<int32_t>(ItemRarity::Mythic));
    // Pointers are followed without a test, so the lists must hold no nulls; the tree reader has
    // dropped them by now. The change is made in the item itself and shows to whoever else shares
    // it.
    for (ItemUserDataList* list : {&d.drop_items, &d.inventory_items}) {
        for (const auto& item : *list) {
            clamp(item->count, 0, std::numeric_limits<int32_t>::max());
            clamp(item->level, 0, MaxRecordLevel);
            clamp(item->strengthen, 0, MaxRecordLevel);
        }
    }
}

}  // namespace tarnel
