#include "tools/synth/oscillator.h"

#include "tools/synth/tests/signal_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumora::synth {
namespace {

std::vector<double> Generate(Oscillator oscillator, double hz, std::size_t frames) {
    std::vector<double> out;
    for (std::size_t i = 0; i < frames; ++i) {
        out.push_back(oscillator.Next(hz / kSampleRate));
    }
    return out;
}

// At 3 kHz a raw waveform's upper harmonics fold back below the Nyquist limit as inharmonic
// images; the smoothed edges must push those images far below the fundamental.
struct AliasCase {
    const char* name;
    Wave wave;
    // The harmonic whose image is probed: above Nyquist, at 44.1 kHz - harmonic x 3 kHz.
    int harmonic;
    double minimumRejectionDb;
};

class OscillatorAliasing : public testing::TestWithParam<AliasCase> {};

TEST_P(OscillatorAliasing, FoldedHarmonicsStayFarBelowTheFundamental) {
    constexpr double kHz = 3000.0;
    const double imageHz = kSampleRate - GetParam().harmonic * kHz;
    const std::vector<double> signal = Generate(Oscillator(GetParam().wave), kHz, 8192);
    const double fundamental = test::AmplitudeAt(signal, kHz);
    const double image = test::AmplitudeAt(signal, imageHz);
    EXPECT_GT(fundamental, 0.5);
    EXPECT_GT(test::DbRatio(fundamental, image), GetParam().minimumRejectionDb);
}

// Left raw, the saw's 10th harmonic would be 20 dB down, the square's 9th 19 dB and the
// triangle's 9th 38 dB.
INSTANTIATE_TEST_SUITE_P(Waves, OscillatorAliasing,
                         testing::Values(AliasCase{"Saw", Wave::Saw, 10, 30.0},
                                         AliasCase{"Square", Wave::Square, 9, 30.0},
                                         AliasCase{"Triangle", Wave::Triangle, 9, 50.0}),
                         [](const testing::TestParamInfo<AliasCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Oscillator, WavesStayInRangeAndCentredAtLowAndHighPitch) {
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        for (const double hz : {55.0, 1000.0, 9000.0}) {
            const std::vector<double> signal = Generate(Oscillator(wave), hz, 44100);
            const auto [low, high] = std::minmax_element(signal.begin(), signal.end());
            EXPECT_GE(*low, -1.2) << static_cast<int>(wave) << " at " << hz;
            EXPECT_LE(*high, 1.2) << static_cast<int>(wave) << " at " << hz;
            const double mean = std::accumulate(signal.begin(), signal.end(), 0.0) / signal.size();
            EXPECT_NEAR(mean, 0.0, 0.01) << static_cast<int>(wave) << " at " << hz;
        }
    }
}

TEST(Oscillator, PulseOfAnyWidthHasNoDcAndItsWidthShapesTheHarmonics) {
    // A pulse of width 1/4 has no 4th harmonic; a square has no 2nd.
    const std::vector<double> quarter = Generate(Oscillator(Wave::Square, 0.25), 500.0, 16384);
    const std::vector<double> half = Generate(Oscillator(Wave::Square, 0.5), 500.0, 16384);
    EXPECT_NEAR(std::accumulate(quarter.begin(), quarter.end(), 0.0) / quarter.size(), 0.0, 0.01);
    EXPECT_LT(test::AmplitudeAt(quarter, 2000.0), 0.01);
    EXPECT_GT(test::AmplitudeAt(quarter, 1000.0), 0.2);
    EXPECT_LT(test::AmplitudeAt(half, 1000.0), 0.01);
}

TEST(Oscillator, SeededNoiseRepeatsItselfAndDiffersBySeed) {
    const std::vector<double> a = Generate(Oscillator(Wave::Noise, 0.5, 7), 1.0, 1000);
    const std::vector<double> b = Generate(Oscillator(Wave::Noise, 0.5, 7), 1.0, 1000);
    const std::vector<double> c = Generate(Oscillator(Wave::Noise, 0.5, 8), 1.0, 1000);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace lumora::synth
