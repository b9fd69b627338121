#include "model/GameConfigFields.h"

#include <cmath>

#include "engine/core/Log.h"

namespace tarnel {

using nlohmann::json;

TableFieldError::TableFieldError(std::string field, const std::string& problem)
    : std::runtime_error(problem), _field(std::move(field)) {}

namespace {

// The value under `key`, or null when the row does not have it.
const json* Find(const json& row, std::string_view key) {
    auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

[[noreturn]] void Wrong(std::string_view key, const char* expected, const json& found) {
    const std::string shown = found.is_structured() ? std::string(found.type_name()) : found.dump();
    throw TableFieldError(std::string(key),
                          std::string("expected ") + expected + ", found " + shown);
}

// Whole numbers written as 30.0 are still whole numbers.
int32_t ToInt(const json& v, std::string_view key) {
    if (v.is_number_integer()) {
        auto n = v.get<int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
        throw TableFieldError(std::string(key), "number out of 32-bit range");
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
    }
    Wrong(key, "a whole number", v);
}

std::string ToString(const json& v, std::string_view key) {
    if (!v.is_string()) Wrong(key, "a string", v);
    return v.get<std::string>();
}

const json& ToArray(const json& v, std::string_view key) {
    if (!v.is_array()) Wrong(key, "an array", v);
    return v;
}

}  // namespace

void ReadField(const json& row, std::string_view key, int32_t& out) {
    if (auto* v = Find(row, key)) out = ToInt(*v, key);
}

void ReadField(const json& row, std::string_view key, bool& out) {
    auto* v = Find(row, key);
    if (!v) return;
    if (!v->is_boolean()) Wrong(key, "true or false", *v);
    out = v->get<bool>();
}

void ReadField(const json& row, std::string_view key, double& out) {
    auto* v = Find(row, key);
    if (!v) return;
    if (!v->is_number()) Wrong(key, "a number", *v);
    out = v->get<double>();
}

void ReadField(const json& row, std::string_view key, float& out) {
    double wide = out;
    ReadField(row, key, wide);
    out = static_cast<float>(wide);
}

void ReadField(const json& row, std::string_view key, std::string& out) {
    if (auto* v = Find(row, key)) out = ToString(*v, key);
}

void ReadField(const json& row, std::string_view key, std::vector<int32_t>& out) {
    auto* v = Find(row, key);
    if (!v) return;
    std::vector<int32_t> values;
    for (const json& e : ToArray(*v, key)) values.push_back(ToInt(e, key));
    out = std::move(values);
}

void ReadField(const json& row, std::string_view key, std::vector<std::string>& out) {
    auto* v = Find(row, key);
    if (!v) return;
    std::vector<std::string> values;
    for (const json& e : ToArray(*v, key)) values.push_back(ToString(e, key));
    out = std::move(values);
}

bool ReadTableRows(std::string_view tableName, std::string_view text,
                   const std::function<void(const json&)>& readRow) {
    const std::string table = "Table \"" + std::string(tableName) + "\" not loaded: ";
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error(table + "not valid JSON");
        return false;
    }
    const json* rows = doc.is_object() ? Find(doc, "gameData") : nullptr;
    if (!rows || !rows->is_array()) {
        engine::Log::Error(table + "field \"gameData\" must be an array of rows");
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const json& row = (*rows)[i];
        const std::string where = "row " + std::to_string(i);
        if (!row.is_object()) {
            engine::Log::Error(table + where + " is not an object");
            return false;
        }
        try {
            readRow(row);
        } catch (const TableFieldError& e) {
            engine::Log::Error(table + where + ", field \"" + e.Field() + "\": " + e.what());
            return false;
        }
    }
    return true;
}

}  // namespace tarnel
