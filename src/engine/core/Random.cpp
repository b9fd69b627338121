#include "engine/core/Random.h"

#include <pthread.h>
#include <sys/random.h>

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {
static_assert(std::mt19937_64::min() == 0 && std::mt19937_64::max() == UINT64_MAX,
              "the draws below take every 64-bit output as it comes");

struct Wide {
    uint64_t high, low;
};

// The full 128-bit product, in 32-bit halves so no compiler extension is needed.
Wide Multiply(uint64_t a, uint64_t b) {
    const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + lowHigh;
    return {aHigh * bHigh + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}
}  // namespace

// Multiply-and-shift (Lemire, "Fast Random Integer Generation in an
// Interval", 2019): the high half of output × bound is the draw; outputs whose
// low half falls under 2^64 mod bound are drawn again, which removes the bias.
uint64_t Random::Below(uint64_t bound) {
    if (bound == 0) return 0;
    Wide product = Multiply(_engine(), bound);
    if (product.low < bound) {
        const uint64_t threshold = (0 - bound) % bound;
        while (product.low < threshold) product = Multiply(_engine(), bound);
    }
    return product.high;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

float Random::RangeInclusive(float min, float max) {
    if (max <= min) return min;
    // 2^24 steps over the closed interval so both ends can be drawn.
    constexpr uint32_t steps = 1u << 24;
    const auto step = static_cast<float>(Below(uint64_t{steps} + 1));
    return min + (max - min) * (step / steps);
}

double Random::Value01() {
    // One output scaled by 2^-64; the few that round up to 1 give the largest double below it.
    const double value = std::ldexp(static_cast<double>(_engine()), -64);
    return value < 1 ? value : std::nextafter(1.0, 0.0);
}

Random& Random::Global() {
    static Random random(SecureSeed());
    return random;
}

namespace {

void ReadSystemRandom(uint8_t* out, size_t count) {
    while (count > 0) {
        ssize_t got = getrandom(out, count, 0);
        if (got < 0) throw std::runtime_error("getrandom failed");
        out += got;
        count -= static_cast<size_t>(got);
    }
}

// Small requests (an item id is 21 bytes, and a loot drop or a new player's
// bag asks for several) are served from a block read in one call, which is
// used once, front to back, and wiped as it goes. A forked child drops what is
// left of it, so parent and child never hand out the same bytes.
class SecureBlock {
  public:
    static constexpr size_t kSize = 4096;
    static constexpr size_t kLargest = 64;  // larger requests go to the system at once

    static SecureBlock& Get() {
        static SecureBlock block;
        return block;
    }

    void Take(uint8_t* out, size_t count) {
        std::lock_guard lock(_mutex);
        if (_left < count) {
            ReadSystemRandom(_bytes.data(), kSize);
            _left = kSize;
        }
        uint8_t* from = _bytes.data() + (kSize - _left);
        std::memcpy(out, from, count);
        std::memset(from, 0, count);
        _left -= count;
    }

  private:
    SecureBlock() {
        // The mutex is held across fork, so the child's copy is never left locked.
        pthread_atfork([] { Get()._mutex.lock(); }, [] { Get()._mutex.unlock(); },
                       [] {
                           SecureBlock& block = Get();
                           block.Drop();
                           block._mutex.unlock();
                       });
    }

    void Drop() {
        std::memset(_bytes.data(), 0, kSize);
        _left = 0;
    }

    std::mutex _mutex;
    std::array<uint8_t, kSize> _bytes{};
    size_t _left = 0;
};

}  // namespace

void Random::SecureBytes(uint8_t* out, size_t count) {
    if (count > SecureBlock::kLargest)
        ReadSystemRandom(out, count);
    else
        SecureBlock::Get().Take(out, count);
}

uint64_t Random::SecureSeed() {
    uint8_t bytes[8];
    SecureBytes(bytes, sizeof bytes);
    uint64_t seed = 0;
    for (uint8_t byte : bytes) seed = seed << 8 | byte;
    return seed;
}

}  // namespace engine
