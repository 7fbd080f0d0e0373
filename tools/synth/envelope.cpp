/*
 * Produces an envelope level one frame per call. Decay and release multiply a running curve by a
 * fixed step instead of calling exp each frame, and Bend maps that curve onto a range ending at 0.
 * The release is started by the frame count, whichever stage is running.
 */
#include "tools/synth/envelope.h"

#include "tools/synth/audio_buffer.h"

#include <algorithm>
#include <cmath>

namespace lumora::synth {
namespace {

// The curves fall as exp(-5 u) over u in [0, 1], shifted and scaled to end at exactly 0.
constexpr double kSteepness = 5.0;
const double kFloor = std::exp(-kSteepness);

// Maps 1 to 1 and kFloor to 0; halfway through a stage the curve is 0.082 and the result about
// 0.076. The max absorbs rounding that would dip below zero.
double Bend(double curve) {
    return std::max(0.0, (curve - kFloor) / (1.0 - kFloor));
}

// Multiplying by this `frames` times takes the curve from 1 to kFloor.
double StepFor(std::size_t frames) {
    return frames == 0 ? 0.0 : std::exp(-kSteepness / static_cast<double>(frames));
}

}  // namespace

AdsrEnvelope::AdsrEnvelope(const Adsr& adsr, double gate)
    : m_adsr(adsr),
      m_attackFrames(ToFrames(adsr.attack)),
      m_decayFrames(ToFrames(adsr.decay)),
      m_releaseFrames(ToFrames(adsr.release)),
      m_gateFrames(ToFrames(gate)),
      m_decayStep(StepFor(m_decayFrames)),
      m_releaseStep(StepFor(m_releaseFrames)) {
    m_adsr.sustain = std::clamp(adsr.sustain, 0.0, 1.0);
    // Attack divides by its frame count, so an empty one must be skipped.
    if (m_attackFrames == 0) {
        m_stage = Stage::Decay;
    }
}

void AdsrEnvelope::BeginRelease() {
    m_stage = Stage::Release;
    // Falls from the level reached so far, so a key let go during the attack makes no jump.
    m_releaseFrom = m_level;
    m_curve = 1.0;
    m_stageFrame = 0;
}

double AdsrEnvelope::Next() {
    // Checked before the stage runs, so the frame numbered m_gateFrames already belongs to the
    // release.
    if (m_frame == m_gateFrames && m_stage != Stage::Done) {
        BeginRelease();
    }
    ++m_frame;
    switch (m_stage) {
        case Stage::Attack:
            // Starts from 0, so a one-shot's first sample is silent.
            m_level = static_cast<double>(m_stageFrame) / static_cast<double>(m_attackFrames);
            ++m_stageFrame;
            if (m_stageFrame >= m_attackFrames) {
                m_stage = Stage::Decay;
                m_stageFrame = 0;
                m_curve = 1.0;
            }
            return m_level;
        case Stage::Decay:
            if (m_stageFrame >= m_decayFrames) {
                m_stage = Stage::Sustain;
                m_level = m_adsr.sustain;
                return m_level;
            }
            ++m_stageFrame;
            m_curve *= m_decayStep;
            m_level = m_adsr.sustain + (1.0 - m_adsr.sustain) * Bend(m_curve);
            return m_level;
        case Stage::Sustain:
            return m_level;
        case Stage::Release:
            if (m_stageFrame >= m_releaseFrames) {
                m_stage = Stage::Done;
                m_level = 0.0;
                return 0.0;
            }
            ++m_stageFrame;
            m_curve *= m_releaseStep;
            m_level = m_releaseFrom * Bend(m_curve);
            return m_level;
        case Stage::Done:
            break;
    }
    return 0.0;
}

}  // namespace lumora::synth
