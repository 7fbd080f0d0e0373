/*
 * Checks the catalogue itself first (names, groups, channel counts), then renders the sounds the
 * game needs and measures the results. The fixture looks a sound up by its test parameter and
 * renders it before each test body, so the bodies only read the finished samples. Length,
 * loudness, offset and spectrum are checked for the full list, while the edge tests split it:
 * sounds that do not loop must begin and end in silence, and looping ones must join end to start.
 * The lists of names are built when the tests are registered, from the same catalogue.
 */
#include "tools/synth/catalogue.h"

#include "tools/synth/loudness.h"
#include "tools/synth/mastering.h"
#include "tools/synth/sound_renderer.h"
#include "tools/synth/state_variable_filter.h"
#include "tools/synth/wav_file.h"

#include "tools/synth/tests/signal_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace lumora::synth {
namespace {

// Every sound the game asks for by number or by name.
const std::vector<std::string> kGameSounds{
    "SE-01", "SE-02", "SE-03",   "SE-04",   "SE-05",  "SE-07",  "SE-08", "SE-09",
    "SE-10", "SE-11", "SE-12",   "SE-13",   "SE-14",  "SE-15",  "SE-16", "SE-18",
    "SE-19", "SE-20", "SE_06_B", "SE_17_B", "BGM-01", "BGM-02", "BGM-03"};

// 16-bit full scale at -1 dBFS.
const int kPeakLimit = static_cast<int>(32768.0 * FromDb(-1.0));

TEST(Catalogue, HoldsEverySoundTheGamePlaysEachOnce) {
    std::set<std::string> names;
    for (const SoundDef& def : Catalogue()) {
        EXPECT_TRUE(names.insert(def.name).second) << def.name << " twice";
    }
    for (const std::string& name : kGameSounds) {
        EXPECT_TRUE(names.contains(name)) << name << " is missing";
        // Stops here on a missing sound, since the next line reads through the pointer.
        ASSERT_NE(FindSound(name), nullptr) << name;
        EXPECT_EQ(FindSound(name)->name, name);
    }
    EXPECT_EQ(FindSound("SE-99"), nullptr);
}

TEST(Catalogue, ThePlayingLoopsAreLoopsAndTheMusicIsStereo) {
    for (const char* name : {"SE-09", "SE-10", "SE-18", "SE-19"}) {
        EXPECT_EQ(FindSound(name)->group, SoundGroup::Loop) << name;
    }
    for (const char* name : {"BGM-01", "BGM-02", "BGM-03"}) {
        EXPECT_EQ(FindSound(name)->group, SoundGroup::Music) << name;
        EXPECT_EQ(FindSound(name)->channels, 2) << name;
    }
    for (const char* name : {"SE-01", "SE-08"}) {
        EXPECT_EQ(FindSound(name)->group, SoundGroup::Button) << name;
    }
}

// Both limits are in seconds, and both are themselves allowed.
struct Bounds {
    double shortest;
    double longest;
};

Bounds LengthBounds(SoundGroup group) {
    switch (group) {
        case SoundGroup::Button:
            return {0.05, 0.35};
        case SoundGroup::OneShot:
            return {0.15, 3.0};
        case SoundGroup::Loop:
            return {1.0, 20.0};
        case SoundGroup::Music:
            return {30.0, 60.0};
    }
    // Reached only by a value outside the enum; the zero upper limit then fails a sound of any
    // length.
    return {0.0, 0.0};
}

// Picks the names whose group loops, or those whose group does not, in the order of the game's
// list. It runs while the tests are being registered, before any fixture exists, so it asks the
// catalogue directly.
std::vector<std::string> SoundsThat(bool loop) {
    std::vector<std::string> names;
    for (const std::string& name : kGameSounds) {
        if (IsLooping(FindSound(name)->group) == loop) {
            names.push_back(name);
        }
    }
    return names;
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so "SE-01" becomes
// "SE_01". The results must also stay distinct: two sounds differing only in a dash and an
// underscore would clash.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// One process per sound under CTest, so the sounds render in parallel.
class EverySound : public testing::TestWithParam<std::string> {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, which is why the bodies use
    // m_def and m_sound without checking them again.
    void SetUp() override {
        m_def = FindSound(GetParam());
        ASSERT_NE(m_def, nullptr);
        std::optional<RenderedSound> sound = RenderSound(*m_def);
        ASSERT_TRUE(sound.has_value());
        m_sound = std::move(*sound);
    }

    // Null until SetUp has found the sound; the fixture does not own it.
    const SoundDef* m_def = nullptr;
    RenderedSound m_sound;
};

// Renders a second time and compares encoded files, so the encoder's output has to repeat as well
// as the samples.
TEST_P(EverySound, RendersTheSameBytesEveryTime) {
    const std::optional<RenderedSound> again = RenderSound(*m_def);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(EncodeWav(*again), EncodeWav(m_sound));
}

TEST_P(EverySound, LastsAsLongAsItsGroupAllows) {
    const Bounds bounds = LengthBounds(m_sound.group);
    EXPECT_GE(m_sound.Seconds(), bounds.shortest);
    EXPECT_LE(m_sound.Seconds(), bounds.longest);
    // A render holds a whole number of frames, so it may miss the defined length by up to one
    // frame.
    EXPECT_NEAR(m_sound.Seconds(), m_def->seconds, 1.0 / kSampleRate);
}

TEST_P(EverySound, IsAsLoudAsItsGroupWithPeaksUnderMinusOneDb) {
    const AudioBuffer buffer = m_sound.ToBuffer();
    EXPECT_NEAR(MeasureLoudness(buffer, m_sound.group), GroupTargetDb(m_sound.group), 1.0);
    const auto [low, high] = std::minmax_element(m_sound.samples.begin(), m_sound.samples.end());
    // The lowest sample is negated as an int, so a sample of -32768 counts as 32768, which 16 bits
    // could not hold. The limit works out at 29204.
    EXPECT_LE(std::max(-static_cast<int>(*low), static_cast<int>(*high)), kPeakLimit);
}

TEST_P(EverySound, HasNoDcOffset) {
    for (int channel = 0; channel < m_sound.channels; ++channel) {
        double sum = 0.0;
        for (std::size_t frame = 0; frame < m_sound.Frames(); ++frame) {
            // Samples are interleaved: in stereo, frame 10 has its left sample at index 20 and its
            // right at 21.
            sum += m_sound.samples[frame * m_sound.channels + channel];
        }
        // -60 dB is a thousandth of full scale, so the mean may stray by about 33 steps of the
        // 16-bit range.
        EXPECT_LT(std::abs(sum / m_sound.Frames()), 32768.0 * FromDb(-60.0)) << channel;
    }
}

// The loudest of a frame's channels.
int FrameLevel(const RenderedSound& sound, std::size_t frame) {
    int level = 0;
    for (int channel = 0; channel < sound.channels; ++channel) {
        level = std::max(
            level, std::abs(static_cast<int>(sound.samples[frame * sound.channels + channel])));
    }
    return level;
}

using EveryOneShot = EverySound;
using EveryLoop = EverySound;

TEST_P(EveryOneShot, StartsAndEndsInSilence) {
    const std::size_t frames = m_sound.Frames();
    EXPECT_EQ(FrameLevel(m_sound, 0), 0);
    EXPECT_EQ(FrameLevel(m_sound, frames - 1), 0);
    // It rises out of silence rather than stepping in (the first frames stay under -40 dBFS),
    // and the last five milliseconds are nearly silent (-50 dBFS).
    int opening = 0;
    for (std::size_t frame = 0; frame < 3; ++frame) {
        opening = std::max(opening, FrameLevel(m_sound, frame));
    }
    EXPECT_LT(opening, static_cast<int>(32768.0 * FromDb(-40.0)));
    int closing = 0;
    // The sound must be longer than five milliseconds, or this unsigned subtraction would wrap
    // round.
    for (std::size_t frame = frames - ToFrames(0.005); frame < frames; ++frame) {
        closing = std::max(closing, FrameLevel(m_sound, frame));
    }
    EXPECT_LT(closing, static_cast<int>(32768.0 * FromDb(-50.0)));
}

// Treats the samples as a ring: the index wraps, so the frame after the last is the first, just as
// a player hears it. The seam is then judged against the loop's own behaviour, because a noisy
// loop may jump more between samples than a smooth one.
TEST_P(EveryLoop, JoinsAtTheSeamLikeAnywhereElse) {
    const std::size_t frames = m_sound.Frames();
    for (int channel = 0; channel < m_sound.channels; ++channel) {
        auto at = [&](std::size_t frame) {
            return static_cast<double>(
                m_sound.samples[(frame % frames) * m_sound.channels + channel]);
        };
        // A click shows as a second difference far outside what the sound does elsewhere.
        std::vector<double> curvature;
        // Leaves out the first and last frames, whose neighbours lie across the seam, so that a
        // click there cannot raise the limit it is judged by.
        for (std::size_t frame = 1; frame < frames - 1; ++frame) {
            curvature.push_back(std::abs(at(frame + 1) - 2.0 * at(frame) + at(frame - 1)));
        }
        std::sort(curvature.begin(), curvature.end());
        // The 99.9th percentile, not the maximum, so a few rare spikes do not loosen the limit.
        // One second at 44.1 kHz gives 44098 values and picks index 44053, with 44 values above
        // it.
        const double typical = curvature[curvature.size() * 999 / 1000];
        // Two second differences reach across the seam: the one centred on the last frame and the
        // one centred on the first, which is written as frames and wraps to 0.
        for (const std::size_t frame : {frames - 1, frames}) {
            const double seam = std::abs(at(frame + 1) - 2.0 * at(frame) + at(frame - 1));
            EXPECT_LE(seam, typical) << "channel " << channel << " at " << frame;
        }
        // Nor does the level dip or swell across the seam: the 20 ms on either side of it are
        // as loud as each other, within what the loop's own 20 ms steps vary by.
        const std::size_t window = ToFrames(0.02);
        auto rms = [&](std::size_t from) {
            double sum = 0.0;
            for (std::size_t frame = from; frame < from + window; ++frame) {
                sum += at(frame) * at(frame);
            }
            // Adding one sample step keeps the ratio finite when a window is silent, and stops
            // near-silent windows from showing large differences in dB.
            return std::sqrt(sum / window) + 1.0;
        };
        EXPECT_LT(std::abs(test::DbRatio(rms(frames - window), rms(frames))), 12.0)
            << "channel " << channel;
    }
}

// The share of the sound's energy that passes a steep (24 dB per octave) filter, in dB.
double BandShareDb(const AudioBuffer& buffer, StateVariableFilter::Mode mode, double hz) {
    // Each channel has two filters in a row, with their own state: the left uses 0 and 1, the
    // right 2 and 3. Sharing one would mix the channels' histories.
    std::vector<StateVariableFilter> filters;
    for (int i = 0; i < 2 * buffer.Channels(); ++i) {
        filters.emplace_back(mode, hz, 0.707);
    }
    double band = 0.0;
    double total = 0.0;
    for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
        for (int channel = 0; channel < buffer.Channels(); ++channel) {
            const double x = buffer.At(frame, channel);
            const double y = filters[2 * channel + 1].Process(filters[2 * channel].Process(x));
            band += y * y;
            total += x * x;
        }
    }
    // The tiny term keeps the logarithm finite when nothing passes the filter.
    return 10.0 * std::log10((band + 1e-20) / total);
}

TEST_P(EverySound, KeepsItsEnergyInTheAudibleBand) {
    // No hiss or aliasing above 16 kHz and no rumble below 20 Hz, beyond a trace.
    const AudioBuffer buffer = m_sound.ToBuffer();
    // -30 dB means less than a thousandth of the sound's energy.
    EXPECT_LT(BandShareDb(buffer, StateVariableFilter::Mode::HighPass, 16000.0), -30.0);
    EXPECT_LT(BandShareDb(buffer, StateVariableFilter::Mode::LowPass, 20.0), -30.0);
}

// The two aliases name the same fixture class, but GoogleTest files tests under the name written
// in the macro. That makes three suites, each with its own list: the full one, the sounds that do
// not loop and those that do.
INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, testing::ValuesIn(kGameSounds), TestName);
INSTANTIATE_TEST_SUITE_P(Sounds, EveryOneShot, testing::ValuesIn(SoundsThat(false)), TestName);
INSTANTIATE_TEST_SUITE_P(Sounds, EveryLoop, testing::ValuesIn(SoundsThat(true)), TestName);

}  // namespace
}  // namespace lumora::synth
