#pragma once

namespace lumora::synth {

// A 6 dB per octave filter: gentle tone shaping, DC removal and echo damping.
class OnePoleFilter {
public:
    enum class Mode { LowPass, HighPass };

    OnePoleFilter(Mode mode, double cutoffHz);

    void SetCutoff(double cutoffHz);
    double Process(double x);

private:
    Mode m_mode;
    double m_coefficient = 0.0;
    double m_state = 0.0;
};

}  // namespace lumora::synth
