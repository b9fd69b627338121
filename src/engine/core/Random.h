#pragma once
// The gameplay random generator. One seedable engine serves every draw so a
// starting value and a list of moves replay the same run.
//
// Only the raw 64-bit output of std::mt19937_64 is taken from the library
// (the standard fixes its sequence); ranges and floats are made from it here,
// so a seed gives the same draws with any standard library and on any platform.
#include <cstddef>
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t start = 0x7A3E1) : _engine(start) {}
    void Reseed(uint64_t start) { _engine.seed(start); }

    // Integer in [min, max): an empty range gives min.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float RangeInclusive(float min, float max);
    // Float in [0, 1).
    double Value01();
    // Integer in [0, bound), without bias; bound 0 gives 0.
    uint64_t Below(uint64_t bound);

    static Random& Global();

    // Bytes from the operating system's cryptographic source, for ids; small
    // requests are served from a block read from it in advance. Thread-safe,
    // and a forked child never gets the bytes its parent will.
    static void SecureBytes(uint8_t* out, size_t count);
    // A seed from that source.
    static uint64_t SecureSeed();

  private:
    std::mt19937_64 _engine;
};

}  // namespace engine
