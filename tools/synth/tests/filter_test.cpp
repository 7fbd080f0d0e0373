/*
 * Measures filters from outside, by feeding them signals and looking at what comes out. The gain
 * helper plays a sine through any callable filter and reads the strength of that frequency in the
 * settled output. The response tests compare this gain with limits in dB, and the others check
 * that the one-pole pair adds up to its input and that a resonant sweep stays bounded.
 */
#include "tools/synth/one_pole_filter.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/state_variable_filter.h"

#include "tools/synth/tests/signal_probe.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora::synth {
namespace {

// Gain of a filter for a sine, after the filter has settled.
double GainDb(const std::function<double(double)>& filter, double hz) {
    // The sine has an amplitude of one, so the amplitude measured at the output is the gain
    // itself.
    Oscillator sine(Wave::Sine);
    std::vector<double> out;
    for (int i = 0; i < 16384; ++i) {
        const double y = filter(sine.Next(hz / kSampleRate));
        // Drops the first 4096 samples, about 93 ms, in which the filter is still reacting to the
        // sudden start.
        if (i >= 4096) {
            out.push_back(y);
        }
    }
    return 20.0 * std::log10(test::AmplitudeAt(out, hz));
}

struct FilterCase {
    const char* what;
    StateVariableFilter::Mode mode;
    double hz;
    double minDb;
    double maxDb;
};

class SvfResponse : public testing::TestWithParam<FilterCase> {};

TEST_P(SvfResponse, CutoffOf1kHzShapesTheSpectrum) {
    const FilterCase& c = GetParam();
    // With this Q the gain at the cutoff is 0.707, or -3 dB, for both the low-pass and the
    // high-pass.
    StateVariableFilter filter(c.mode, 1000.0, 0.707);
    // The filter is captured by reference, so its state carries on from sample to sample.
    const double db = GainDb([&](double x) { return filter.Process(x); }, c.hz);
    EXPECT_GE(db, c.minDb) << c.what;
    EXPECT_LE(db, c.maxDb) << c.what;
}

using Svf = StateVariableFilter::Mode;
INSTANTIATE_TEST_SUITE_P(
    Modes, SvfResponse,
    testing::Values(FilterCase{"low-pass passes the bass", Svf::LowPass, 100.0, -0.3, 0.3},
                    FilterCase{"low-pass at cutoff", Svf::LowPass, 1000.0, -3.5, -2.5},
                    // 12 dB per octave: three octaves up is about 36 dB down.
                    FilterCase{"low-pass three octaves up", Svf::LowPass, 8000.0, -40.0, -33.0},
                    FilterCase{"high-pass three octaves down", Svf::HighPass, 125.0, -40.0, -33.0},
                    FilterCase{"high-pass passes the treble", Svf::HighPass, 10000.0, -0.3, 0.3},
                    FilterCase{"band-pass peaks at unity", Svf::BandPass, 1000.0, -0.3, 0.3},
                    FilterCase{"band-pass rejects far off", Svf::BandPass, 10000.0, -30.0, -15.0}));

TEST(OnePoleFilter, LowAndHighPassMeetAtTheCutoffAndAddUpToTheInput) {
    OnePoleFilter low(OnePoleFilter::Mode::LowPass, 500.0);
    OnePoleFilter high(OnePoleFilter::Mode::HighPass, 500.0);
    EXPECT_NEAR(GainDb([&](double x) { return low.Process(x); }, 500.0), -3.0, 0.5);
    // 8000 Hz is four octaves above 500 Hz, and one pole loses 6 dB per octave, hence 24 dB. The
    // filter still holds state from the run before, which the dropped samples absorb.
    EXPECT_NEAR(GainDb([&](double x) { return low.Process(x); }, 8000.0), -24.0, 1.5);
    EXPECT_NEAR(GainDb([&](double x) { return high.Process(x); }, 500.0), -3.0, 0.5);
    OnePoleFilter a(OnePoleFilter::Mode::LowPass, 300.0);
    OnePoleFilter b(OnePoleFilter::Mode::HighPass, 300.0);
    for (const double x : {0.3, -0.7, 1.0, 0.2}) {
        // Both filters must see the same samples in the same order, as the sum only matches while
        // their states move together.
        EXPECT_DOUBLE_EQ(a.Process(x) + b.Process(x), x);
    }
}

TEST(StateVariableFilter, StaysStableWhileItsCutoffSweepsAtHighResonance) {
    StateVariableFilter filter(Svf::LowPass, 200.0, 8.0);
    Oscillator saw(Wave::Saw);
    double peak = 0.0;
    for (int i = 0; i < 44100; ++i) {
        // Climbs from 200 Hz towards 16 kHz in a quarter of a second, then drops straight back,
        // four times over. The sudden drop tests the filter as much as the climb does.
        filter.Set(200.0 * std::pow(80.0, (i % 11025) / 11025.0), 8.0);
        peak = std::max(peak, std::abs(filter.Process(saw.Next(110.0 / kSampleRate))));
    }
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_LT(peak, 20.0);
}

}  // namespace
}  // namespace lumora::synth
