/*
 * Each character of an id comes from one secure random byte, masked to an alphabet index.
 */
#include "player/ItemId.h"

#include <array>
#include <cstdint>

#include "engine/core/Random.h"

namespace tarnel {

static_assert(ItemIdAlphabet.size() == 64, "six random bits pick one character");

std::string NewItemId() {
    std::array<uint8_t, ItemIdLength> bytes;
    engine::Random::SecureBytes(bytes.data(), bytes.size());
    std::string id(ItemIdLength, ' ');
    // 256 divides evenly by 64, so masking adds no bias: byte 200 gives index 8, '6'.
    for (size_t i = 0; i < ItemIdLength; ++i) id[i] = ItemIdAlphabet[bytes[i] & 63];
    return id;
}

}  // namespace tarnel
