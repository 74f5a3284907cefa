#pragma once
// The game's one seeded generator (PCG32), identical on every platform.
// Real ranges include both ends; integer ranges exclude the upper end.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);

private:
    uint64_t m_state = 0;
    uint64_t m_inc = 0;
};

}  // namespace engine
