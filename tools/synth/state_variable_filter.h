#pragma once

namespace lumora::synth {

// A 12 dB per octave state-variable filter (trapezoidal, zero-delay feedback), stable while its
// cutoff sweeps. The band-pass output peaks at unity gain.
class StateVariableFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    StateVariableFilter(Mode mode, double cutoffHz, double q);

    void Set(double cutoffHz, double q);
    double Process(double x);

private:
    Mode m_mode;
    double m_k = 1.0;
    double m_a1 = 0.0;
    double m_a2 = 0.0;
    double m_a3 = 0.0;
    double m_ic1 = 0.0;
    double m_ic2 = 0.0;
};

}  // namespace lumora::synth
