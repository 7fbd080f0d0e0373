#pragma once

#include "tools/synth/seeded_random.h"

#include <cstdint>

namespace lumora::synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// A band-limited oscillator: saw and square/pulse edges are smoothed with PolyBLEP, triangle
// corners with PolyBLAMP, so high notes and pitch sweeps do not alias into audible whistles.
class Oscillator {
public:
    // `pulseWidth` is the high part of a square's cycle (0.5 is a plain square); `phase` in [0, 1).
    explicit Oscillator(Wave wave, double pulseWidth = 0.5, std::uint64_t seed = 1,
                        double phase = 0.0);

    // One sample at `increment` = frequency / sample rate (cycles per sample), output in [-1, 1].
    double Next(double increment);

private:
    Wave m_wave;
    double m_pulseWidth;
    double m_phase;
    SeededRandom m_random;
};

}  // namespace lumora::synth
