/*
 * Checks the last steps a mix goes through, using signals whose right answer can be worked out by
 * hand. Sines of known amplitude test the loudness measures first, because the levelling tests
 * then rely on those measures to judge their own results. Loop folding is tested with constant
 * samples, which count the overlaps, and with a real note across the seam. The limiter, the
 * levelling and the fades each change a buffer in place.
 */
#include "tools/synth/mastering.h"

#include "tools/synth/layer_renderer.h"
#include "tools/synth/loudness.h"
#include "tools/synth/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::synth {
namespace {

AudioBuffer Sine(double hz, double amplitude, double seconds, int channels = 1) {
    AudioBuffer buffer(channels, ToFrames(seconds));
    Oscillator sine(Wave::Sine);
    for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
        // The oscillator moves on once per frame, not once per channel, so the channels stay
        // identical and the pitch does not depend on their number.
        const double value = amplitude * sine.Next(hz / kSampleRate);
        for (int channel = 0; channel < channels; ++channel) {
            buffer.At(frame, channel) = value;
        }
    }
    return buffer;
}

TEST(Loudness, SineMeasuresItsRmsAndTheLoudestWindowFindsTheBurst) {
    const AudioBuffer steady = Sine(1000.0, 0.5, 1.0, 2);
    // A sine's RMS is its peak divided by the square root of two, which is 3.01 dB lower.
    EXPECT_NEAR(ToDb(Rms(steady)), ToDb(0.5) - 3.01, 0.01);
    EXPECT_NEAR(ToDb(Peak(steady)), ToDb(0.5), 0.01);

    // 0.3 s of a loud tone inside 2 s of a quiet one.
    AudioBuffer burst = Sine(440.0, 0.05, 2.0);
    // Ten times 0.05 gives the burst an amplitude of 0.5, the level expected from the loudest
    // window.
    for (std::size_t frame = ToFrames(1.0); frame < ToFrames(1.3); ++frame) {
        burst.At(frame, 0) *= 10.0;
    }
    EXPECT_NEAR(ToDb(LoudestWindowRms(burst, 0.3)), ToDb(0.5) - 3.01, 0.1);
    // The burst fills only 15 percent of the time, which leaves the RMS of the whole about 8 dB
    // below it.
    EXPECT_LT(ToDb(Rms(burst)), ToDb(0.5) - 3.01 - 6.0);
    // Silence reads as a floor of -200 dB instead of minus infinity.
    EXPECT_EQ(ToDb(0.0), -200.0);
}

TEST(FoldLoop, WhatRingsPastTheEndCarriesOnAtTheStart) {
    AudioBuffer buffer(1, 250);
    for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
        buffer.At(frame, 0) = 1.0;
    }
    FoldLoop(buffer, 100);
    ASSERT_EQ(buffer.Frames(), 100u);
    // Frames 0-49 were met three times (0, 100, 200), frames 50-99 twice.
    EXPECT_EQ(buffer.At(0, 0), 3.0);
    EXPECT_EQ(buffer.At(49, 0), 3.0);
    EXPECT_EQ(buffer.At(50, 0), 2.0);
    EXPECT_EQ(buffer.At(99, 0), 2.0);
}

TEST(FoldLoop, ANoteAcrossTheSeamJoinsUpWithoutAJump) {
    // A one-second note starting half a second before the end of a one-second loop.
    Layer note;
    note.start = 0.5;
    note.gate = 0.9;
    note.freq = 440.0;
    note.env = Adsr{0.01, 0.0, 1.0, 0.1};
    // The buffer has to hold the start offset and the whole note, release included: 0.5 s plus 1.0
    // s, so half a second rings past the loop's end.
    AudioBuffer buffer(1, ToFrames(0.5) + LayerFrames(note));
    MixLayer(note, buffer);
    FoldLoop(buffer, ToFrames(1.0));
    const double step = std::abs(buffer.At(0, 0) - buffer.At(buffer.Frames() - 1, 0));
    // A 440 Hz sine moves at most 2 pi 440 / 44100 = 0.063 per frame.
    EXPECT_LT(step, 0.07);
    // Makes sure the folded part really sounds, as silence would pass the step check too. The two
    // samples lie 25 frames apart, a quarter of a 440 Hz cycle, so they cannot both fall on a zero
    // crossing.
    EXPECT_GT(std::abs(buffer.At(ToFrames(0.2), 0)) + std::abs(buffer.At(ToFrames(0.2) + 25, 0)),
              0.1);
}

TEST(SoftLimit, LeavesQuietSamplesAloneAndKeepsLoudOnesUnderTheCeiling) {
    AudioBuffer buffer = Sine(100.0, 4.0, 0.1);
    buffer.At(0, 0) = 0.3;
    SoftLimit(buffer, kKneeDb, kCeilingDb);
    EXPECT_EQ(buffer.At(0, 0), 0.3);
    EXPECT_LT(Peak(buffer), FromDb(kCeilingDb));
    // The peak has to stay above the knee, which shows that loud samples are bent and not simply
    // cut down to it.
    EXPECT_GT(Peak(buffer), FromDb(kKneeDb));
}

struct LevelCase {
    SoundGroup group;
    double amplitude;
};

class Levelling : public testing::TestWithParam<LevelCase> {};

TEST_P(Levelling, LandsOnTheGroupTargetUnderTheCeiling) {
    AudioBuffer buffer = Sine(700.0, GetParam().amplitude, 1.0);
    Level(buffer, GetParam().group);
    EXPECT_NEAR(MeasureLoudness(buffer, GetParam().group), GroupTargetDb(GetParam().group), 0.05);
    EXPECT_LT(Peak(buffer), FromDb(kCeilingDb));
}

// A spiky signal needs the limiter to reach its target: a sine with a loud click.
TEST(Levelling, SpikyOneShotStillReachesItsTarget) {
    AudioBuffer buffer = Sine(700.0, 0.01, 0.5);
    // The click stands 40 dB above the sine, so a plain gain that made the sine loud enough would
    // push the click through the ceiling.
    buffer.At(100, 0) = 1.0;
    Level(buffer, SoundGroup::OneShot);
    EXPECT_NEAR(MeasureLoudness(buffer, SoundGroup::OneShot), -18.0, 0.05);
    EXPECT_LE(Peak(buffer), FromDb(kCeilingDb));
}

// The amplitudes run from 0.001 to 3.0, so levelling has to raise some signals and lower others.
INSTANTIATE_TEST_SUITE_P(Groups, Levelling,
                         testing::Values(LevelCase{SoundGroup::Button, 0.9},
                                         LevelCase{SoundGroup::OneShot, 0.001},
                                         LevelCase{SoundGroup::Loop, 0.2},
                                         LevelCase{SoundGroup::Music, 3.0}));

TEST(Fade, EndsOnExactSilenceAndLeavesTheMiddleAlone) {
    AudioBuffer buffer = Sine(300.0, 0.5, 0.2);
    const double middle = buffer.At(ToFrames(0.1), 0);
    Fade(buffer, 0.001, 0.02);
    EXPECT_EQ(buffer.At(0, 0), 0.0);
    EXPECT_EQ(buffer.At(buffer.Frames() - 1, 0), 0.0);
    // Exact equality holds because 0.1 s lies outside both fades, which cover the first 1 ms and
    // the last 20 ms.
    EXPECT_EQ(buffer.At(ToFrames(0.1), 0), middle);
}

}  // namespace
}  // namespace lumora::synth
