#pragma once

#include <cstdint>

namespace lumora::synth {

// Each sound owns its generator, seeded from its definition, so a sound renders to the same
// bytes whichever thread renders it and whatever else was rendered before.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed != 0 ? seed : 0x9E3779B97F4A7C15ULL) {}

    // xorshift64*: small, fast and the same on every platform.
    std::uint64_t Next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717ULL;
    }
    // In [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double min, double max) { return min + (max - min) * Uniform(); }
    // In [-1, 1).
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    // In [0, count); 0 when count is not positive.
    int Index(int count) {
        return count > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(count)) : 0;
    }

private:
    std::uint64_t m_state;
};

}  // namespace lumora::synth
