#pragma once

#include "tools/synth/audio_buffer.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace lumora::synth::test {

// The amplitude of one frequency in a mono signal (Goertzel over a Hann window, scaled so a
// sine of amplitude A reads A).
inline double AmplitudeAt(const std::vector<double>& signal, double hz) {
    const std::size_t n = signal.size();
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    double re = 0.0;
    double im = 0.0;
    double windowSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                   static_cast<double>(n - 1));
        re += signal[i] * window * std::cos(w * static_cast<double>(i));
        im -= signal[i] * window * std::sin(w * static_cast<double>(i));
        windowSum += window;
    }
    return 2.0 * std::hypot(re, im) / windowSum;
}

inline double DbRatio(double a, double b) {
    return 20.0 * std::log10(a / b);
}

}  // namespace lumora::synth::test
