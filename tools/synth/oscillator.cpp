#include "tools/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::synth {
namespace {

double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Residual of a band-limited step of height 2 at phase 0, over one sample on either side.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Residual of a band-limited change of slope of 1 per sample at phase 0 (the integral of the
// unit PolyBLEP residual).
double PolyBlamp(double t, double dt) {
    if (t < dt) {
        const double x = 1.0 - t / dt;
        return x * x * x / 6.0;
    }
    if (t > 1.0 - dt) {
        const double x = 1.0 + (t - 1.0) / dt;
        return x * x * x / 6.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double pulseWidth, std::uint64_t seed, double phase)
    : m_wave(wave),
      m_pulseWidth(std::clamp(pulseWidth, 0.05, 0.95)),
      m_phase(Wrap(phase)),
      m_random(seed) {}

double Oscillator::Next(double increment) {
    const double dt = std::clamp(increment, 1e-9, 0.45);
    const double p = m_phase;
    double out = 0.0;
    switch (m_wave) {
        case Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Wave::Triangle:
            out = 1.0 - 4.0 * std::abs(p - 0.5);
            out += 8.0 * dt * (PolyBlamp(p, dt) - PolyBlamp(Wrap(p + 0.5), dt));
            break;
        case Wave::Saw:
            out = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Square:
            out = (p < m_pulseWidth ? 1.0 : -1.0) + PolyBlep(p, dt) -
                  PolyBlep(Wrap(p - m_pulseWidth), dt) - (2.0 * m_pulseWidth - 1.0);
            break;
        case Wave::Noise:
            out = m_random.Bipolar();
            break;
    }
    m_phase = Wrap(p + dt);
    return out;
}

}  // namespace lumora::synth
