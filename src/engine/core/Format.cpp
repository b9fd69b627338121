#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

std::string ToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also turns -0 into "0"
    char buf[64];
    // Healths and damages are whole numbers; below 1e5 the shortest form of a
    // whole number is its digits, which an integer writes far quicker.
    if (std::abs(value) < 1e5 && value == std::trunc(value)) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int32_t>(value));
        return std::string(buf, end);
    }
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::string ToText(long long value) {
    return std::to_string(value);
}

std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    // The text between placeholders is copied in runs: tips and names are
    // formatted at every turn.
    size_t copied = 0;
    for (size_t open = pattern.find('{'); open != std::string_view::npos;
         open = pattern.find('{', open + 1)) {
        const size_t close = pattern.find('}', open);
        if (close == std::string_view::npos) break;
        if (close == open + 1) continue;
        const std::string_view inner = pattern.substr(open + 1, close - open - 1);
        size_t index = 0;
        auto [ptr, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        if (ec != std::errc() || ptr != inner.data() + inner.size() || index >= args.size())
            continue;
        out.append(pattern.substr(copied, open - copied)).append(args[index]);
        copied = close + 1;
        open = close;
    }
    out.append(pattern.substr(copied));
    return out;
}

}  // namespace engine
