/*
 * Filters a signal one sample at a time through a single state that moves a fixed fraction of the
 * way towards each input.
 */
#include "tools/synth/one_pole_filter.h"

#include "tools/synth/audio_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::synth {

OnePoleFilter::OnePoleFilter(Mode mode, double cutoffHz) : m_mode(mode) {
    SetCutoff(cutoffHz);
}

void OnePoleFilter::SetCutoff(double cutoffHz) {
    const double fc = std::clamp(cutoffHz, 1.0, 0.45 * kSampleRate);
    m_coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / kSampleRate);
}

double OnePoleFilter::Process(double x) {
    m_state += m_coefficient * (x - m_state);
    // High-pass is what the low-pass leaves over.
    return m_mode == Mode::LowPass ? m_state : x - m_state;
}

}  // namespace lumora::synth
