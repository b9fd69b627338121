#pragma once
// XOR of each UTF-16 code unit of a text with the key's unit at the same
// position modulo 12. Applying it twice gives the text back. With an ASCII key
// every unit keeps its high bits, so ASCII stays one byte per character and
// a surrogate stays a surrogate of the same kind.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

// Files scrambled with one key cannot be read with another: every build that
// must read another's saves keeps this value.
inline constexpr std::string_view EncryptionCodeword = "MORVANDELHQS";

class DataScrambler {
  public:
    static constexpr size_t KeyLength = 12;

    // `key` must be 12 upper-case ASCII letters; anything else throws.
    explicit DataScrambler(std::string_view key = EncryptionCodeword);

    // Takes and gives UTF-8; malformed input bytes read as U+FFFD.
    std::string Apply(std::string_view text) const;
    // Applying twice gives ASCII text back byte for byte; other text comes
    // back as its UTF-16 round trip makes it.
    static bool IsAscii(std::string_view text);

  private:
    std::string ApplyToUtf16(std::string_view text) const;
    std::string _key;
    // The key twice over, as the words that cover 24 bytes of text.
    std::array<uint64_t, 3> _keyWords{};
};

}  // namespace tarnel
