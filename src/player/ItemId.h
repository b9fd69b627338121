#pragma once
// Item and group ids: 21 characters, each drawn uniformly from a 64-character
// URL-safe alphabet with the operating system's cryptographic source.
#include <string>
#include <string_view>

namespace tarnel {

inline constexpr std::string_view ItemIdAlphabet =
    "_-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr size_t ItemIdLength = 21;

std::string NewItemId();

}  // namespace tarnel
