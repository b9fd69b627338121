#pragma once
// Composite formatting: "{0} of {1}" with arguments turned into text.
// Numbers use their shortest round-trip form ("120", "12.5").
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

std::string ToText(double value);
std::string ToText(long long value);
inline std::string ToText(int value) {
    return ToText(static_cast<long long>(value));
}
inline std::string ToText(long value) {
    return ToText(static_cast<long long>(value));
}
inline std::string ToText(unsigned value) {
    return ToText(static_cast<long long>(value));
}
inline std::string ToText(float value) {
    return ToText(static_cast<double>(value));
}
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(const char* value) {
    return value ? value : "";
}
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}

// Fills {0}, {1}, ... with `args`; a placeholder without an argument stays as written.
std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatArgs(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace engine
