#pragma once
// A JSON text read in one pass into a flat, read-only tree, for the content
// files every start reads: the JSON library's tree costs a node map and a
// string per key and value, several times the reading itself. Accepts exactly
// the texts nlohmann::json::parse accepts (RFC 8259 in UTF-8, with an optional
// byte order mark) and holds the same values. Strings without escapes point
// into the text, which must outlive the document.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue {
  public:
    // Whole numbers are Integer within int64, Unsigned above it; the rest is Float.
    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Type GetType() const { return _type; }
    bool IsNull() const { return _type == Type::Null; }
    bool IsBoolean() const { return _type == Type::Boolean; }
    bool IsInteger() const { return _type == Type::Integer || _type == Type::Unsigned; }
    bool IsNumber() const { return IsInteger() || _type == Type::Float; }
    bool IsString() const { return _type == Type::String; }
    bool IsArray() const { return _type == Type::Array; }
    bool IsObject() const { return _type == Type::Object; }
    bool IsStructured() const { return IsArray() || IsObject(); }

    bool Boolean() const { return _payload.boolean; }
    // A whole number; one above int64's range wraps, as the library's get<int64_t>.
    int64_t Integer() const {
        return _type == Type::Unsigned ? static_cast<int64_t>(_payload.whole) : _payload.integer;
    }
    // Any number as a double, as the JSON library converts it.
    double Number() const;
    std::string_view String() const { return {_payload.text.data, _payload.text.size}; }
    // The member's name within an object.
    std::string_view Key() const { return _key; }

    // The elements of an array or the members of an object, in the text's order.
    const JsonValue* begin() const { return IsStructured() ? _payload.children.first : nullptr; }
    const JsonValue* end() const { return begin() + Size(); }
    size_t Size() const { return IsStructured() ? _payload.children.count : 0; }
    const JsonValue& operator[](size_t i) const { return _payload.children.first[i]; }
    // The member named `key`, the last when a name repeats (as the library
    // keeps it), or null.
    const JsonValue* Find(std::string_view key) const;

    // The JSON library's tree of this value, for messages.
    nlohmann::json ToTree() const;

  private:
    friend class JsonReader;
    // What the value holds by its type, in 16 bytes: a document holds a
    // value for every few bytes of its text.
    union Payload {
        bool boolean;
        int64_t integer;
        uint64_t whole;
        double real;
        struct {
            const char* data;
            size_t size;
        } text;
        struct {
            union {
                const JsonValue* first;
                size_t firstIndex;  // while reading: their place in the document
            };
            size_t count;
        } children;
    };

    Payload _payload{.whole = 0};
    std::string_view _key;
    Type _type = Type::Null;
};

class JsonDocument {
  public:
    // Nothing when `text` is not JSON.
    static std::optional<JsonDocument> Parse(std::string_view text);

    const JsonValue& Root() const { return _values.back(); }

  private:
    friend class JsonReader;
    std::vector<JsonValue> _values;  // every container's children together, the root last
    std::vector<char> _unescaped;    // strings that held escapes; never grows past its reserve
};

}  // namespace engine
