/*
 * Turns a cutoff and Q into coefficients, then runs samples one at a time through two integrators
 * whose state outlives a retune, so the cutoff can move mid-signal.
 */
#include "tools/synth/state_variable_filter.h"

#include "tools/synth/audio_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::synth {

StateVariableFilter::StateVariableFilter(Mode mode, double cutoffHz, double q) : m_mode(mode) {
    Set(cutoffHz, q);
}

void StateVariableFilter::Set(double cutoffHz, double q) {
    // The tangent below shoots towards infinity at half the sample rate, so the cutoff stops at
    // 0.45 of it.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    m_k = 1.0 / std::max(q, 0.1);
    m_a1 = 1.0 / (1.0 + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

double StateVariableFilter::Process(double x) {
    const double v3 = x - m_ic2;
    const double v1 = m_a1 * m_ic1 + m_a2 * v3;
    const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    switch (m_mode) {
        case Mode::LowPass:
            return v2;
        case Mode::BandPass:
            return m_k * v1;
        case Mode::HighPass:
            return x - m_k * v1 - v2;
    }
    return v2;
}

}  // namespace lumora::synth
