#pragma once
// The gameplay random generator. One seedable engine serves every draw so a
// starting value and a list of moves replay the same run.
#include <cstdint>
#include <random>
#include <string>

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

    static Random& Global();

    // Bytes from the operating system's cryptographic source, for ids.
    static void SecureBytes(uint8_t* out, size_t count);

  private:
    std::mt19937_64 _engine;
};

}  // namespace engine
