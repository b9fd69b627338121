#pragma once
// Reading configuration rows: a key that is missing keeps the field's
// default, a key that names no field is skipped, an enumeration is its name
// (or its number), and a value of the wrong kind throws TableFieldError
// naming the key, so a table is read whole or not at all.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/JsonDocument.h"
#include "model/Enums.h"

namespace tarnel {

class TableFieldError : public std::runtime_error {
  public:
    TableFieldError(std::string field, const std::string& problem);
    const std::string& Field() const { return _field; }

  private:
    std::string _field;
};

void ReadField(const engine::JsonValue& row, std::string_view key, int32_t& out);
void ReadField(const engine::JsonValue& row, std::string_view key, bool& out);
void ReadField(const engine::JsonValue& row, std::string_view key, float& out);
void ReadField(const engine::JsonValue& row, std::string_view key, double& out);
void ReadField(const engine::JsonValue& row, std::string_view key, std::string& out);
void ReadField(const engine::JsonValue& row, std::string_view key, std::vector<int32_t>& out);
void ReadField(const engine::JsonValue& row, std::string_view key, std::vector<std::string>& out);

// A value as an error line shows it.
std::string Shown(const engine::JsonValue& value);

template <typename E>
requires std::is_enum_v<E>
void ReadField(const engine::JsonValue& row, std::string_view key, E& out) {
    const engine::JsonValue* found = row.Find(key);
    if (!found) return;
    std::optional<E> value;
    if (found->IsString())
        value = ParseEnum<E>(found->String());
    else if (found->IsInteger())
        value = static_cast<E>(static_cast<int32_t>(found->Integer()));
    else
        throw TableFieldError(std::string(key), "expected an enumeration name or number");
    // An unnamed number is as wrong as an unknown name.
    if (!value || EnumName(*value) == std::to_string(static_cast<int32_t>(*value)))
        throw TableFieldError(std::string(key), "unknown value " + Shown(*found));
    out = *value;
}

// Parses `text` as {"gameData": [row, ...]} and calls `readRow` on each row
// object. False, with one error line naming the table (and the row and
// field where known), when the text or any row cannot be read.
bool ReadTableRows(std::string_view tableName, std::string_view text,
                   const std::function<void(const engine::JsonValue&)>& readRow);

// The rows of a table, or none at all when any part of it is unreadable.
template <typename T>
std::vector<T> ParseTable(std::string_view tableName, std::string_view text) {
    std::vector<T> rows;
    bool whole = ReadTableRows(tableName, text, [&rows](const engine::JsonValue& j) {
        T row;
        ReadRow(j, row);
        rows.push_back(std::move(row));
    });
    if (!whole) rows.clear();
    return rows;
}

// ParseTable once per text: rows depend on nothing but the table's text, and
// the start's check of the tables and every board load ask for the same ones.
// Null when the table has no rows; an unreadable table is read, and told,
// again each time. Main thread only.
template <typename T>
std::shared_ptr<const std::vector<T>> ParsedTable(const std::string& tableName,
                                                  const std::string& text) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const std::vector<T>> rows;
    };
    static std::map<std::string, Parsed> parsed;
    Parsed& entry = parsed[tableName];
    if (!entry.rows || entry.text != text) {
        auto rows = std::make_shared<const std::vector<T>>(ParseTable<T>(tableName, text));
        if (rows->empty()) return nullptr;
        entry = {text, std::move(rows)};
    }
    return entry.rows;
}

}  // namespace tarnel
