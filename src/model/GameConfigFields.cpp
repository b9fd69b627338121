/*
 * Reads configuration tables from JSON into typed fields, with an error line that names the table,
 * row and field at fault. ReadTableRows parses the text and hands each row to the caller's
 * readRow, which can use the ReadField overloads; a value of the wrong type throws
 * TableFieldError, and ReadTableRows catches it, logs it and stops. A missing field is not an
 * error: the output keeps the value it had.
 */
#include "model/GameConfigFields.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tarnel {

using engine::JsonValue;

TableFieldError::TableFieldError(std::string field, const std::string& problem)
    : std::runtime_error(problem), _field(std::move(field)) {}

// Arrays and objects are reduced to a word to keep the error line short; other values appear as
// JSON text, so the string "30" keeps its quotes and differs from the number 30.
std::string Shown(const JsonValue& value) {
    if (value.IsStructured()) return value.IsArray() ? "array" : "object";
    return value.ToTree().dump();
}

namespace {

[[noreturn]] void Wrong(std::string_view key, const char* expected, const JsonValue& found) {
    throw TableFieldError(std::string(key),
                          std::string("expected ") + expected + ", found " + Shown(found));
}

// Whole numbers written as 30.0 are still whole numbers.
int32_t ToInt(const JsonValue& v, std::string_view key) {
    if (v.IsInteger()) {
        // Integers outside -2147483648 to 2147483647, such as 3000000000, are refused instead of
        // being cut down to 32 bits.
        if (v.GetType() == JsonValue::Type::Integer && v.Integer() >= INT32_MIN &&
            v.Integer() <= INT32_MAX)
            return static_cast<int32_t>(v.Integer());
        throw TableFieldError(std::string(key), "number out of 32-bit range");
    }
    if (v.IsNumber()) {
        double d = v.Number();
        // 30.0 gives 30 and 30.5 is refused. The range is checked before the cast, since
        // converting a double that does not fit is undefined.
        if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
    }
    Wrong(key, "a whole number", v);
}

std::string ToString(const JsonValue& v, std::string_view key) {
    if (!v.IsString()) Wrong(key, "a string", v);
    return std::string(v.String());
}

const JsonValue& ToArray(const JsonValue& v, std::string_view key) {
    if (!v.IsArray()) Wrong(key, "an array", v);
    return v;
}

}  // namespace

void ReadField(const JsonValue& row, std::string_view key, int32_t& out) {
    if (auto* v = row.Find(key)) out = ToInt(*v, key);
}

void ReadField(const JsonValue& row, std::string_view key, bool& out) {
    auto* v = row.Find(key);
    if (!v) return;
    if (!v->IsBoolean()) Wrong(key, "true or false", *v);
    out = v->Boolean();
}

void ReadField(const JsonValue& row, std::string_view key, double& out) {
    auto* v = row.Find(key);
    if (!v) return;
    if (!v->IsNumber()) Wrong(key, "a number", *v);
    out = v->Number();
}

void ReadField(const JsonValue& row, std::string_view key, float& out) {
    // Starts from the current value so that a missing key writes the same number back.
    double wide = out;
    ReadField(row, key, wide);
    out = static_cast<float>(wide);
}

void ReadField(const JsonValue& row, std::string_view key, std::string& out) {
    if (auto* v = row.Find(key)) out = ToString(*v, key);
}

void ReadField(const JsonValue& row, std::string_view key, std::vector<int32_t>& out) {
    auto* v = row.Find(key);
    if (!v) return;
    // Collected apart, so a bad element throws before out is touched.
    std::vector<int32_t> values;
    for (const JsonValue& e : ToArray(*v, key)) values.push_back(ToInt(e, key));
    out = std::move(values);
}

void ReadField(const JsonValue& row, std::string_view key, std::vector<std::string>& out) {
    auto* v = row.Find(key);
    if (!v) return;
    std::vector<std::string> values;
    for (const JsonValue& e : ToArray(*v, key)) values.push_back(ToString(e, key));
    out = std::move(values);
}

bool ReadTableRows(std::string_view tableName, std::string_view text,
                   const std::function<void(const JsonValue&)>& readRow) {
    const std::string table = "Table \"" + std::string(tableName) + "\" not loaded: ";
    const auto doc = engine::JsonDocument::Parse(text);
    if (!doc) {
        engine::Log::Error(table + "not valid JSON");
        return false;
    }
    const JsonValue* rows = doc->Root().Find("gameData");
    if (!rows || !rows->IsArray()) {
        engine::Log::Error(table + "field \"gameData\" must be an array of rows");
        return false;
    }
    for (size_t i = 0; i < rows->Size(); ++i) {
        const JsonValue& row = (*rows)[i];
        if (!row.IsObject()) {
            engine::Log::Error(table + "row " + std::to_string(i) + " is not an object");
            return false;
        }
        // Rows go to readRow as they are reached, so a fault in the third leaves two already
        // delivered when false is returned. Counting starts at 0, so the log calls it row 2.
        // Exceptions of other types pass through to the caller.
        try {
            readRow(row);
        } catch (const TableFieldError& e) {
            engine::Log::Error(table + "row " + std::to_string(i) + ", field \"" + e.Field() +
                               "\": " + e.what());
            return false;
        }
    }
    return true;
}

}  // namespace tarnel
