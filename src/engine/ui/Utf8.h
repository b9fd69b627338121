#pragma once
// UTF-8 decoding for text layout. Bad bytes decode one by one as U+FFFD, so
// a broken string still lays out and keeps its byte offsets.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct CodePoint {
    char32_t value = 0;
    uint32_t offset = 0;  // first byte in the source string
    uint32_t length = 0;  // bytes it takes
};

std::vector<CodePoint> DecodeUtf8(std::string_view text);

}  // namespace engine
