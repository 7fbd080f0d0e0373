/*
 * Runs envelopes sample by sample into a list of levels and reads that list at given times. A
 * table of shapes checks the start, peak, sustain, end and reported length, and a separate test
 * checks that the decay only falls.
 */
#include "tools/synth/envelope.h"

#include "tools/synth/audio_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lumora::synth {
namespace {

std::vector<double> Generate(const Adsr& adsr, double gate, double seconds) {
    AdsrEnvelope envelope(adsr, gate);
    std::vector<double> out;
    for (std::size_t i = 0; i < ToFrames(seconds); ++i) {
        out.push_back(envelope.Next());
    }
    return out;
}

double At(const std::vector<double>& levels, double seconds) {
    return levels.at(ToFrames(seconds));
}

// Times are in seconds: gate is how long the note is held, and sustain is the level expected at
// the time sustainAt.
struct EnvelopeCase {
    const char* what;
    Adsr adsr;
    double gate;
    double peak;
    double sustainAt;
    double sustain;
};

class EnvelopeShape : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeShape, StartsSilentPeaksHoldsAndEndsInTrueSilence) {
    const EnvelopeCase& c = GetParam();
    // The extra 0.05 s leaves levels to read after the release is over.
    const std::vector<double> levels = Generate(c.adsr, c.gate, c.gate + c.adsr.release + 0.05);
    EXPECT_EQ(levels.front(), 0.0) << c.what;
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), c.peak, 0.01) << c.what;
    EXPECT_NEAR(At(levels, c.sustainAt), c.sustain, 0.01) << c.what;
    // Silent exactly when gate plus release have passed, and never negative.
    const std::size_t end = ToFrames(c.gate + c.adsr.release);
    EXPECT_GT(levels[end - 2], 0.0) << c.what;
    EXPECT_EQ(levels[end], 0.0) << c.what;
    EXPECT_GE(*std::min_element(levels.begin(), levels.end()), 0.0) << c.what;
    EXPECT_EQ(AdsrEnvelope(c.adsr, c.gate).Length(), end) << c.what;
}

// "cut short" is released 0.1 s into a 0.2 s attack, so it peaks at 0.5, and its reading at 0.05 s
// falls on the climb, at 0.25. "pluck" is read at 0.27 s, after its end at 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EnvelopeShape,
    testing::Values(
        EnvelopeCase{"pad", Adsr{0.2, 0.3, 0.6, 0.4}, 1.0, 1.0, 0.8, 0.6},
        EnvelopeCase{"organ", Adsr{0.01, 0.0, 1.0, 0.1}, 0.5, 1.0, 0.3, 1.0},
        // Released during the attack: it falls from where it got to, never jumps to the peak.
        EnvelopeCase{"cut short", Adsr{0.2, 0.1, 0.5, 0.1}, 0.1, 0.5, 0.05, 0.25},
        EnvelopeCase{"pluck", Adsr{0.002, 0.3, 0.0, 0.05}, 0.2, 1.0, 0.27, 0.0}));

TEST(Envelope, DecayFallsMonotonicallyToSustain) {
    const std::vector<double> levels = Generate(Adsr{0.01, 0.5, 0.3, 0.1}, 1.0, 0.9);
    // Starts after the 0.01 s attack; the levels stop at 0.9 s, before the gate closes.
    for (std::size_t i = ToFrames(0.02); i + 1 < levels.size(); ++i) {
        ASSERT_LE(levels[i + 1], levels[i] + 1e-12) << i;
    }
    // A straight decay would still be near 0.45 here, so the curve has to drop fast and then
    // flatten out.
    EXPECT_NEAR(At(levels, 0.4), 0.3, 0.02);
}

}  // namespace
}  // namespace lumora::synth
