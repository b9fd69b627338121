#include "engine/core/Random.h"

#include <sys/random.h>

#include <stdexcept>

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(_engine);
}

float Random::RangeInclusive(float min, float max) {
    if (max <= min) return min;
    // 2^24 steps over the closed interval so both ends can be drawn.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> dist(0, steps);
    return min + (max - min) * (static_cast<float>(dist(_engine)) / steps);
}

double Random::Value01() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
}

Random& Random::Global() {
    static Random random(std::random_device{}());
    return random;
}

void Random::SecureBytes(uint8_t* out, size_t count) {
    while (count > 0) {
        ssize_t got = getrandom(out, count, 0);
        if (got < 0) throw std::runtime_error("getrandom failed");
        out += got;
        count -= static_cast<size_t>(got);
    }
}

}  // namespace engine
