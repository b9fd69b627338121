#pragma once
// A number as a display shows it (engine::ToText), formatted again only when
// the number changes: a health bar's maximum stays the same over many hits.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Format.h"

namespace tarnel::ui {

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

}  // namespace tarnel::ui
