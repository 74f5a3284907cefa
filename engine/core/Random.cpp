/*
 * Steps a 64-bit state and scrambles it into 32-bit draws, which the other methods shape into
 * floats or bounded integers. The same seed and order of calls give the same results.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    m_state = 0;
    // The increment must be odd for the state to run through its full period.
    m_inc = (seed << 1u) | 1u;
    NextU32();
    m_state += 0x853c49e6748fea9bULL + seed;
    NextU32();
}

uint32_t Random::NextU32() {
    const uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Lemire's unbiased bounded integer.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // Low halves below 2^32 mod span are redrawn to keep results equally likely: span 6 gives
        // 4, so 0 to 3 are redrawn.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

}  // namespace engine
