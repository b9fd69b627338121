#pragma once
// Compact JSON written straight into a string, for files whose text is made
// often (the record, the run history, achievements): keys go in the order they are given,
// and strings are escaped as the JSON library escapes them, bytes of 0x80 and
// above passing as they are.
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarnel {

// A key written as a literal: quoted, with its colon, while the program is
// built, so writing it is one copy. A key that would need an escape does not build.
class JsonKey {
  public:
    template <size_t N>
    consteval JsonKey(const char (&name)[N]) : _size(N + 2) {
        static_assert(N + 2 <= Longest, "a key that long takes JsonWriter::Key");
        _text[0] = '"';
        for (size_t i = 0; i + 1 < N; ++i) {
            if (name[i] == '"' || name[i] == '\\' || static_cast<unsigned char>(name[i]) < 0x20)
                throw "a key that needs an escape takes JsonWriter::Key";
            _text[i + 1] = name[i];
        }
        _text[N] = '"';
        _text[N + 1] = ':';
    }
    std::string_view Text() const { return {_text.data(), _size}; }

  private:
    static constexpr size_t Longest = 40;
    std::array<char, Longest> _text{};
    size_t _size;
};

// Appends compact JSON; commas are placed by remembering whether the last
// thing written was a complete value.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : _out(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // A key made while running; a literal takes the overload below.
    template <typename Text>
    requires(std::convertible_to<const Text&, std::string_view> &&
             !std::is_array_v<Text>) void Key(const Text& name) {
        Separate();
        Quoted(name, ':');
        _afterValue = false;
    }
    void Key(const JsonKey& name) {
        Separate();
        _out += name.Text();
        _afterValue = false;
    }
    void Null() { Raw("null"); }
    // A whole value written before.
    void Fragment(std::string_view json) { Raw(json); }
    void Bool(bool v) { Raw(v ? "true" : "false"); }
    template <typename Int>
    void Integer(Int v) {
        char buf[24];
        Raw(std::string_view(buf, std::to_chars(buf, buf + sizeof buf, v).ptr));
    }
    // Shortest text that reads back to the same double, never in exponent
    // form, so whole values carry no decimal point.
    void Double(double v) {
        if (!std::isfinite(v)) return Raw("0");
        // Whole values, most of a record's, print as their integer does; -0
        // keeps its sign only through the general path.
        if (v > -0x1p62 && v < 0x1p62 && !(v == 0 && std::signbit(v))) {
            const auto whole = static_cast<int64_t>(v);
            if (static_cast<double>(whole) == v) return Integer(whole);
        }
        char buf[400];
        Raw(std::string_view(
            buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr));
    }
    void String(std::string_view s) {
        Separate();
        Quoted(s);
        _afterValue = true;
    }

  private:
    // The string in quotes, then `after` unless it is '\0'. A short one that
    // needs no escape (every key, most values) goes in with one append.
    void Quoted(std::string_view s, char after = '\0') {
        char line[64];
        if (s.size() + 3 <= sizeof line && !AnyNeedsEscape(s)) {
            line[0] = '"';
            if (!s.empty()) std::memcpy(line + 1, s.data(), s.size());
            line[s.size() + 1] = '"';
            line[s.size() + 2] = after;
            _out.append(line, s.size() + (after ? 3 : 2));
            return;
        }
        Escaped(s);
        if (after) _out += after;
    }
    void Escaped(std::string_view s) {
        _out += '"';
        // Runs that need no escape go in whole.
        size_t run = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            if (!NeedsEscape(s[i])) continue;
            _out.append(s, run, i - run);
            Escape(s[i]);
            run = i + 1;
        }
        _out.append(s, run);
        _out += '"';
    }
    void Separate() {
        if (_afterValue) _out += ',';
    }
    void Open(char bracket) {
        Separate();
        _out += bracket;
        _afterValue = false;
    }
    void Close(char bracket) {
        _out += bracket;
        _afterValue = true;
    }
    void Raw(std::string_view text) {
        Separate();
        _out += text;
        _afterValue = true;
    }
    static bool NeedsEscape(char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }
    // NeedsEscape for any byte, eight bytes at a time: a byte below 0x20
    // borrows into its top bit, and so does a zero left by a quote or a
    // backslash xor-ed away. Bytes of 0x80 and above never count.
    static bool AnyNeedsEscape(std::string_view s) {
        constexpr uint64_t ones = 0x0101010101010101ull;
        constexpr uint64_t tops = 0x8080808080808080ull;
        const auto below = [](uint64_t x, uint64_t byte) { return (x - ones * byte) & ~x & tops; };
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            uint64_t x;
            std::memcpy(&x, s.data() + i, sizeof x);
            if (below(x, 0x20) | below(x ^ (ones * '"'), 1) | below(x ^ (ones * '\\'), 1))
                return true;
        }
        for (; i < s.size(); ++i)
            if (NeedsEscape(s[i])) return true;
        return false;
    }
    void Escape(char c);

    std::string& _out;
    bool _afterValue = false;
};

}  // namespace tarnel
