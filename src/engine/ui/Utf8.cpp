/*
 * Decodes UTF-8 into code points that remember their byte range, stepping through the string one
 * sequence at a time.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Bytes in a sequence led by `lead`, or 0 when it cannot lead one.
uint32_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}
}  // namespace

std::vector<CodePoint> DecodeUtf8(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    for (uint32_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        uint32_t length = SequenceLength(lead);
        // Also catches a sequence cut off by the end of the string, before its missing bytes are
        // read.
        if (length == 0 || i + length > text.size()) {
            out.push_back({kReplacement, i, 1});
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For E4 BD A0 the mask is 0x0F, leaving 4; the two
        // following bytes add six bits each, giving U+4F60.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (uint32_t k = 1; k < length && valid; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back({kReplacement, i, 1});
            // Only the lead is skipped, so a good character right after it is still decoded.
            ++i;
            continue;
        }
        out.push_back({value, i, length});
        i += length;
    }
    return out;
}

}  // namespace engine
