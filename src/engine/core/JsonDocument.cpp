/*
 * Parses JSON text in one forward pass and answers lookups on the result. The reader keeps
 * finished values on a pending stack until their container closes, then moves them side by side
 * into the document's vector, noting their place as an index. When the root is complete, those
 * indices become pointers, because only then has the vector stopped growing. Any failure returns
 * false up through the reader, and Parse then gives no document.
 */
#include "engine/core/JsonDocument.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

// Converts by the stored type, since that alone tells which union member holds the value; anything
// that is not a number gives 0.
double JsonValue::Number() const {
    switch (_type) {
        case Type::Integer:
            return static_cast<double>(_payload.integer);
        case Type::Unsigned:
            return static_cast<double>(_payload.whole);
        case Type::Float:
            return _payload.real;
        default:
            return 0;
    }
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (_type != Type::Object) return nullptr;
    // Searching from the back makes the last of repeated names win: {"a":1,"a":2} finds 2.
    for (size_t i = _payload.children.count; i-- > 0;)
        if (_payload.children.first[i]._key == key) return &_payload.children.first[i];
    return nullptr;
}

nlohmann::json JsonValue::ToTree() const {
    switch (_type) {
        case Type::Null:
            return nullptr;
        case Type::Boolean:
            return _payload.boolean;
        case Type::Integer:
            // The library's own parser stores whole numbers without a minus sign as unsigned, so 5
            // is handed over as uint64_t and only negative numbers stay signed.
            if (_payload.integer >= 0) return static_cast<uint64_t>(_payload.integer);
            return _payload.integer;
        case Type::Unsigned:
            return _payload.whole;
        case Type::Float:
            return _payload.real;
        case Type::String:
            return std::string(String());
        case Type::Array: {
            nlohmann::json array = nlohmann::json::array();
            for (const JsonValue& element : *this) array.push_back(element.ToTree());
            return array;
        }
        case Type::Object: {
            // Members are assigned in the text's order, so a repeated name ends with its last
            // value, the same one Find returns.
            nlohmann::json object = nlohmann::json::object();
            for (const JsonValue& member : *this)
                object[std::string(member._key)] = member.ToTree();
            return object;
        }
    }
    return nullptr;
}

// Reads without recursion: the values of the open containers wait in
// `_pending`, and a container's are moved together into the document when it
// closes, so each container's children lie side by side.
class JsonReader {
  public:
    JsonReader(std::string_view text, JsonDocument& document)
        : _at(text.data()), _end(text.data() + text.size()), _document(document) {}

    bool Read() {
        // Room for a value every four bytes, more than the content files
        // hold: one allocation whose unused end is never touched, where
        // growing the vector step by step touched fresh memory at each step.
        _document._values.reserve((_end - _at) / 4 + 1);
        SkipByteOrderMark();
        std::string_view key;
        // Each turn of the outer loop reads one value or enters one non-empty container; the inner
        // loop then closes containers until a comma announces the next value or the root is done.
        for (;;) {
            SkipSpace();
            if (_at == _end) return false;
            if (*_at == '{' || *_at == '[') {
                const bool object = *_at++ == '{';
                // The container's own name is saved here, because `key` is overwritten by the
                // names of its members before it closes.
                _open.push_back({_pending.size(), key, object});
                SkipSpace();
                if (_at < _end && *_at == (object ? '}' : ']')) {
                    ++_at;
                    Close();
                } else {
                    if (object && !ReadKey(key)) return false;
                    // Array elements have no name; without this they would carry the last key
                    // read.
                    if (!object) key = {};
                    continue;
                }
            } else {
                JsonValue& value = _pending.emplace_back();
                value._key = key;
                if (!ReadScalar(value)) return false;
            }
            // After a value: separators and closing brackets up to the next value.
            for (;;) {
                SkipSpace();
                // With no container open the root is complete, so the text must end here: "1 2" is
                // rejected.
                if (_open.empty()) return _at == _end && Finish();
                if (_at == _end) return false;
                const bool object = _open.back().object;
                if (*_at == ',') {
                    // A trailing comma fails at the next read: in an object ReadKey finds no
                    // quote, in an array ReadScalar meets the bracket and finds no digit.
                    ++_at;
                    if (object && !ReadKey(key)) return false;
                    if (!object) key = {};
                    break;
                }
                if (*_at != (object ? '}' : ']')) return false;
                ++_at;
                Close();
            }
        }
    }

  private:
    // A container whose closing bracket has not been reached. Its finished children are the
    // pending values from firstPending to the end of the stack.
    struct Open {
        size_t firstPending;
        std::string_view key;
        bool object;
    };

    void SkipByteOrderMark() {
        if (_end - _at >= 3 && std::memcmp(_at, "\xEF\xBB\xBF", 3) == 0) _at += 3;
    }

    // Every token starts here. A NUL byte between tokens ends the text, as for the library.
    void SkipSpace() {
        while (_at < _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
        // Pulling the end back, rather than stopping here, makes every later bounds check treat
        // the NUL as the end of the text.
        if (_at < _end && *_at == '\0') _end = _at;
    }

    // Replaces the innermost container's children on the stack with the container itself. For
    // [1,[2,3]] the inner close moves 2 and 3 to indices 0 and 1 and leaves 1 and the inner array
    // pending; the outer close moves those two to indices 2 and 3, and Finish puts the root at 4.
    void Close() {
        const Open open = _open.back();
        _open.pop_back();
        std::vector<JsonValue>& values = _document._values;
        JsonValue container;
        container._type = open.object ? JsonValue::Type::Object : JsonValue::Type::Array;
        container._key = open.key;
        // An index, not a pointer: a text dense with short values can outgrow the reserve, and the
        // vector then moves its storage.
        container._payload.children.firstIndex = values.size();
        container._payload.children.count = _pending.size() - open.firstPending;
        values.insert(values.end(), _pending.begin() + open.firstPending, _pending.end());
        _pending.resize(open.firstPending);
        _pending.push_back(container);
    }

    // The document's storage is final now: containers learn where their children are.
    bool Finish() {
        std::vector<JsonValue>& values = _document._values;
        // The root goes in before any pointer is taken, since this push may itself reallocate. It
        // is the only value left pending, and Root() relies on it being last.
        values.push_back(_pending.back());
        for (JsonValue& value : values)
            if (value.IsStructured())
                value._payload.children.first = values.data() + value._payload.children.firstIndex;
        return true;
    }

    bool ReadKey(std::string_view& key) {
        SkipSpace();
        if (_at == _end || *_at != '"' || !ReadString(key)) return false;
        SkipSpace();
        if (_at == _end || *_at != ':') return false;
        ++_at;
        return true;
    }

    bool ReadScalar(JsonValue& value) {
        switch (*_at) {
            case '"':
                value._type = JsonValue::Type::String;
                return ReadText(value);
            case 't':
                value._type = JsonValue::Type::Boolean;
                value._payload.boolean = true;
                return ReadWord("true");
            case 'f':
                value._type = JsonValue::Type::Boolean;
                value._payload.boolean = false;
                return ReadWord("false");
            case 'n':
                // Nothing to set: a new JsonValue is already Null.
                return ReadWord("null");
            default:
                return ReadNumber(value);
        }
    }

    // Compares only the word's own length; trailing letters, as in "truex", are refused by the
    // caller, which expects a separator or the end next.
    bool ReadWord(std::string_view word) {
        if (static_cast<size_t>(_end - _at) < word.size() ||
            std::memcmp(_at, word.data(), word.size()) != 0)
            return false;
        _at += word.size();
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool SkipDigits() {
        if (_at == _end || !IsDigit(*_at)) return false;
        while (_at < _end && IsDigit(*_at)) ++_at;
        return true;
    }

    // Walks the JSON grammar first and converts afterwards, because from_chars alone would take
    // forms JSON forbids, such as "1." with no digit after the point. A leading zero stands alone:
    // in "01" the number ends after the 0, and the 1 is then refused as a separator.
    bool ReadNumber(JsonValue& value) {
        const char* start = _at;
        if (*_at == '-') ++_at;
        if (_at < _end && *_at == '0')
            ++_at;
        else if (!SkipDigits())
            return false;
        bool whole = true;
        if (_at < _end && *_at == '.') {
            ++_at;
            if (!SkipDigits()) return false;
            whole = false;
        }
        if (_at < _end && (*_at == 'e' || *_at == 'E')) {
            ++_at;
            if (_at < _end && (*_at == '+' || *_at == '-')) ++_at;
            if (!SkipDigits()) return false;
            whole = false;
        }
        // Whole numbers too long for 64 bits become floats, as in the library.
        if (whole && ReadWhole(start, value)) return true;
        value._type = JsonValue::Type::Float;
        auto [end, error] = std::from_chars(start, _at, value._payload.real);
        if (error == std::errc::result_out_of_range) {
            // from_chars leaves the value as it was; strtod gives 0 or infinity.
            value._payload.real = std::strtod(std::string(start, _at).c_str(), nullptr);
        } else if (error != std::errc() || end != _at) {
            return false;
        }
        // A number too large for a double fails the whole parse: 1e400 becomes infinity and is
        // refused, while 1e-400 becomes 0 and is kept.
        return std::isfinite(value._payload.real);
    }

    // False means the number does not fit 64 bits, and the caller then reads it as a float,
    // overwriting the type. 9223372036854775807 is Integer, 9223372036854775808 is Unsigned, and
    // 18446744073709551616 falls through to Float.
    bool ReadWhole(const char* start, JsonValue& value) const {
        if (*start == '-') {
            value._type = JsonValue::Type::Integer;
            return std::from_chars(start, _at, value._payload.integer).ec == std::errc();
        }
        if (std::from_chars(start, _at, value._payload.whole).ec != std::errc()) return false;
        value._type = value._payload.whole > static_cast<uint64_t>(INT64_MAX)
                          ? JsonValue::Type::Unsigned
                          : JsonValue::Type::Integer;
        return true;
    }

    bool ReadText(JsonValue& value) {
        std::string_view text;
        if (!ReadString(text)) return false;
        value._payload.text = {text.data(), text.size()};
        return true;
    }

    // At the opening quote.
    bool ReadString(std::string_view& out) {
        // A string without escapes becomes a view into the text, with no copy; at the first
        // backslash, `start` lets the escaped path copy what was already passed over.
        const char* start = ++_at;
        while (_at < _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                out = {start, static_cast<size_t>(_at - start)};
                ++_at;
                return true;
            }
            if (c == '\\') return ReadEscapedString(start, out);
            if (!SkipCharacter(c)) return false;
        }
        return false;
    }

    // One character of a string other than a quote or a backslash: no control
    // characters, and only well-formed UTF-8 (no overlong forms, surrogates or
    // code points past U+10FFFF).
    bool SkipCharacter(unsigned char c) {
        if (c < 0x20) return false;
        if (c < 0x80) {
            ++_at;
            return true;
        }
        // The narrowed bounds hold for the second byte only, where the bad forms show: E0 80 is
        // overlong, ED A0 begins a surrogate, F4 90 lies past U+10FFFF. The loop widens them again
        // for the bytes after it.
        unsigned char low = 0x80, high = 0xBF;
        int continuation;
        if (c >= 0xC2 && c <= 0xDF) {
            continuation = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            continuation = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            continuation = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The lead byte counts too: with two continuation bytes at least three bytes must be left.
        if (_end - _at <= continuation) return false;
        for (int i = 1; i <= continuation; ++i) {
            const auto next = static_cast<unsigned char>(_at[i]);
            if (next < low || next > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        _at += continuation + 1;
        return true;
    }

    // From the first backslash on, the string is copied, unescaped, into the
    // document's buffer; its reserve (the text's size) never runs out, since
    // no escape is shorter than what it stands for.
    bool ReadEscapedString(const char* start, std::string_view& out) {
        std::vector<char>& buffer = _document._unescaped;
        // Reserved once, at the first escaped string, for all the text from there on. Views handed
        // out earlier point into this buffer, so it must not reallocate when later strings are
        // added.
        if (buffer.capacity() == 0) buffer.reserve(_end - start);
        const size_t first = buffer.size();
        buffer.insert(buffer.end(), start, _at);
        while (_at < _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                out = {buffer.data() + first, buffer.size() - first};
                ++_at;
                return true;
            }
            if (c == '\\') {
                if (!ReadEscape(buffer)) return false;
                continue;
            }
            const char* from = _at;
            if (!SkipCharacter(c)) return false;
            buffer.insert(buffer.end(), from, _at);
        }
        return false;
    }

    // At the backslash.
    bool ReadEscape(std::vector<char>& buffer) {
        if (_end - _at < 2) return false;
        const char kind = _at[1];
        // Steps past the backslash and the letter before the switch, so ReadCodePoint starts at
        // the hex digits.
        _at += 2;
        switch (kind) {
            case '"':
            case '\\':
            case '/':
                buffer.push_back(kind);
                return true;
            case 'b':
                buffer.push_back('\b');
                return true;
            case 'f':
                buffer.push_back('\f');
                return true;
            case 'n':
                buffer.push_back('\n');
                return true;
            case 'r':
                buffer.push_back('\r');
                return true;
            case 't':
                buffer.push_back('\t');
                return true;
            case 'u':
                return ReadCodePoint(buffer);
            default:
                return false;
        }
    }

    // After "\u": four hex digits, and a second "\uXXXX" for a high surrogate.
    bool ReadCodePoint(std::vector<char>& buffer) {
        uint32_t code = 0;
        if (!ReadHex(code)) return false;
        // A low surrogate is valid only as the second half of a pair, so one met first is an
        // error.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
            _at += 2;
            if (!ReadHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code, buffer);
        return true;
    }

    bool ReadHex(uint32_t& code) {
        if (_end - _at < 4) return false;
        auto [end, error] = std::from_chars(_at, _at + 4, code, 16);
        // from_chars stops at the first character that is not a hex digit, so the end check
        // refuses "12G4", which would otherwise pass as 0x12.
        if (error != std::errc() || end != _at + 4) return false;
        _at += 4;
        return true;
    }

    // The lead byte's high bits tell the length, and each further byte carries six bits: 0x20AC
    // becomes E2 82 AC.
    static void AppendUtf8(uint32_t code, std::vector<char>& buffer) {
        auto put = [&buffer](uint32_t byte) { buffer.push_back(static_cast<char>(byte)); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }

    const char* _at;
    const char* _end;
    JsonDocument& _document;
    // Finished values whose parent is still open, in the text's order; `_open` lists those
    // parents, the innermost last.
    std::vector<JsonValue> _pending;
    std::vector<Open> _open;
};

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text) {
    JsonDocument document;
    if (!JsonReader(text, document).Read()) return std::nullopt;
    // The document is moved out, which keeps the vectors' heap storage in place, so child pointers
    // and views of unescaped strings stay valid.
    return document;
}

}  // namespace engine
