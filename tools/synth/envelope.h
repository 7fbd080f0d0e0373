#pragma once

#include <cstddef>

namespace lumora::synth {

// Attack, decay and release in seconds; sustain as a level in [0, 1].
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.1;
};

// A linear attack, then exponential-looking decay and release curves that are bent to reach
// their target exactly, so a voice ends in true silence instead of a tiny step.
class AdsrEnvelope {
public:
    // `gate` is how long the key is held, in seconds; the release starts there.
    AdsrEnvelope(const Adsr& adsr, double gate);

    double Next();
    // Frames until the envelope is silent for good (gate plus release).
    [[nodiscard]] std::size_t Length() const { return m_gateFrames + m_releaseFrames; }

private:
    enum class Stage { Attack, Decay, Sustain, Release, Done };

    void BeginRelease();

    Adsr m_adsr;
    std::size_t m_attackFrames;
    std::size_t m_decayFrames;
    std::size_t m_releaseFrames;
    std::size_t m_gateFrames;
    std::size_t m_frame = 0;
    std::size_t m_stageFrame = 0;
    Stage m_stage = Stage::Attack;
    double m_level = 0.0;
    double m_releaseFrom = 0.0;
    double m_curve = 1.0;
    double m_decayStep = 1.0;
    double m_releaseStep = 1.0;
};

}  // namespace lumora::synth
