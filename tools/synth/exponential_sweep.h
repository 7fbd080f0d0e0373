#pragma once

#include "tools/synth/audio_buffer.h"

#include <cmath>
#include <cstddef>

namespace lumora::synth {

// Glides from one value to another over a time on an exponential path (equal musical steps per
// second), then holds the end value: pitch drops and rises, filter openings and closings.
class ExponentialSweep {
public:
    // A `to` or `seconds` of zero or less holds `from`.
    ExponentialSweep(double from, double to, double seconds)
        : m_value(from), m_remaining(to > 0.0 && from > 0.0 ? ToFrames(seconds) : 0) {
        m_ratio =
            m_remaining > 0 ? std::pow(to / from, 1.0 / static_cast<double>(m_remaining)) : 1.0;
    }

    double Next() {
        const double value = m_value;
        if (m_remaining > 0) {
            m_value *= m_ratio;
            --m_remaining;
        }
        return value;
    }

private:
    double m_value;
    std::size_t m_remaining;
    double m_ratio = 1.0;
};

}  // namespace lumora::synth
