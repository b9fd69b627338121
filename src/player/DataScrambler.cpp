/*
 * Scrambles text by XOR with a repeating key, by one of two routes that follow the same rule.
 * Apply sends pure ASCII through a fast loop over 24-byte blocks, and other text through UTF-16
 * units and back to UTF-8. The constructor checks the key and prepares it as words, and both
 * routes rely on that check for their index arithmetic.
 */
#include "player/DataScrambler.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tarnel {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at `i` and moves past it.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    // Number of continuation bytes the lead byte announces. C3 A9 has one: C3 leaves 3, and 3 << 6
    // joined with 29 hex gives E9.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && extra == 0) return Replacement;
    if (lead >= 0xF8) return Replacement;
    char32_t cp = lead & (0x7F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as a new lead byte.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return Replacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::vector<char16_t> ToUtf16(std::string_view s) {
    std::vector<char16_t> units;
    // Enough without regrowth: even a four-byte sequence makes just two units.
    units.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = DecodeUtf8(s, i);
        // Four-byte sequences can encode values beyond the last code point, which a surrogate pair
        // cannot hold.
        if (cp > 0x10FFFF) cp = Replacement;
        if (cp >= 0x10000) {
            // The remaining 20 bits are split in halves: 1F600 becomes F600, whose halves 3D and
            // 200 give the units D83D and DE00.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

// Writes one code point at `out` and returns the byte after it.
char* PutUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

std::string FromUtf16(const std::vector<char16_t>& units) {
    // At most three bytes a unit: a pair of units makes four.
    std::string out(units.size() * 3, '\0');
    char* end = out.data();
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // The increment consumes the low surrogate along with the high one, so the loop does
            // not see it again.
            end = PutUtf8(end, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else {
            // A surrogate without its partner has no UTF-8 form and is written as the replacement
            // character.
            end = PutUtf8(end, IsHighSurrogate(u) || IsLowSurrogate(u) ? Replacement : u);
        }
    }
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

}  // namespace

DataScrambler::DataScrambler(std::string_view key) : _key(key) {
    bool upperLetters =
        std::all_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // An empty key passes the letter test, so the length test has to reject it. The copy below
    // also needs the full 12 letters, as it reads 24 bytes from the doubled key.
    if (key.size() != KeyLength || !upperLetters)
        throw std::invalid_argument("the scrambler key must be 12 upper-case letters");
    const std::string twice = _key + _key;
    std::memcpy(_keyWords.data(), twice.data(), sizeof _keyWords);
}

std::string DataScrambler::Apply(std::string_view text) const {
    if (!IsAscii(text)) return ApplyToUtf16(text);
    // ASCII text is its own UTF-16: one unit per byte. Bytes and key are
    // loaded into words the same way, so the XOR pairs them byte for byte.
    constexpr size_t Block = sizeof _keyWords;
    static_assert(Block % KeyLength == 0);
    std::string out(text);
    size_t i = 0;
    for (; i + Block <= out.size(); i += Block) {
        for (size_t w = 0; w < _keyWords.size(); ++w) {
            uint64_t word;
            // Copied through memcpy because the string's bytes need not be aligned for a 64-bit
            // read.
            std::memcpy(&word, out.data() + i + w * sizeof word, sizeof word);
            word ^= _keyWords[w];
            std::memcpy(out.data() + i + w * sizeof word, &word, sizeof word);
        }
    }
    // The blocks end at a multiple of 24, so the key goes on from its first letter: of 30 bytes,
    // the last six pair with key positions 0 to 5.
    for (; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ _key[i % KeyLength]);
    return out;
}

bool DataScrambler::IsAscii(std::string_view text) {
    uint64_t highBits = 0;
    size_t i = 0;
    for (; i + sizeof highBits <= text.size(); i += sizeof highBits) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        highBits |= word;
    }
    for (; i < text.size(); ++i) highBits |= static_cast<unsigned char>(text[i]);
    // Every ASCII byte has its top bit clear, so one set bit in any byte of the merged word means
    // other text. Empty text counts as ASCII.
    return (highBits & 0x8080808080808080ull) == 0;
}

std::string DataScrambler::ApplyToUtf16(std::string_view text) const {
    std::vector<char16_t> units = ToUtf16(text);
    // The key position counts UTF-16 units, not bytes: after a two-byte character at the start,
    // the next one uses key position 1.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] ^= static_cast<char16_t>(_key[i % KeyLength]);
    return FromUtf16(units);
}

}  // namespace tarnel
