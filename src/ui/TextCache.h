#pragma once
// Display texts made again only when what they show changes.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Format.h"

namespace tarnel::ui {

// A number as a display shows it (engine::ToText), formatted again only when
// the number changes: a health bar's maximum stays the same over many hits.
class CachedNumberText {
  public:
    const std::string& Of(double value) {
        // Compared bit for bit: 0 and -0 are written differently.
        const auto bits = std::bit_cast<uint64_t>(value);
        if (bits != _bits) {
            _bits = bits;
            _text = engine::ToText(value);
        }
        return _text;
    }

  private:
    std::optional<uint64_t> _bits;
    std::string _text;
};

// A text that follows from an enumeration's value alone (a label, a badge),
// made the first time each value is asked for. `Enum` ends with `Max`.
template <typename Enum>
class TextPerValue {
  public:
    using Make = std::string (*)(Enum);
    explicit TextPerValue(Make make) : _make(make) {}

    const std::string& operator()(Enum value) {
        const auto index = static_cast<size_t>(value);
        // A value outside the enumeration (a damaged save's) is made each time.
        if (index >= _texts.size()) return _outside = _make(value);
        std::optional<std::string>& text = _texts[index];
        if (!text) text = _make(value);
        return *text;
    }

  private:
    Make _make;
    std::array<std::optional<std::string>, static_cast<size_t>(Enum::Max)> _texts;
    std::string _outside;
};

// A text that follows from a name and an enumeration's value (a name in its
// rarity's colour), made the first time each pair is asked for: the board
// deals the same few names again and again. `count` values are kept.
template <typename Enum, size_t count>
class TextPerNameAndValue {
  public:
    using Make = std::string (*)(const std::string&, Enum);
    explicit TextPerNameAndValue(Make make) : _make(make) {}

    const std::string& operator()(const std::string& name, Enum value) {
        const auto index = static_cast<size_t>(value);
        if (index >= count) return _outside = _make(name, value);
        auto& texts = _texts[index];
        if (auto it = texts.find(name); it != texts.end()) return it->second;
        return texts.emplace(name, _make(name, value)).first->second;
    }

  private:
    Make _make;
    std::array<std::unordered_map<std::string, std::string>, count> _texts;
    std::string _outside;
};

}  // namespace tarnel::ui
