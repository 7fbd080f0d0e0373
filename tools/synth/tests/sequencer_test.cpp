/*
 * Feeds small two-bar songs to the sequencer and reads the layers it returns. Patterns are strings
 * with one character per sixteenth step, so each expected start time is a step count times the
 * step length. The tests cover note choice, held notes, bar ranges, accents, panning and
 * repeatability. The last group hands in songs with one fault each and expects both an empty
 * result and a logged reason.
 */
#include "tools/synth/sequencer.h"

#include "tools/synth/pitch.h"

#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumora::synth {
namespace {

// The first bar is Am throughout, while the second changes from C to G halfway. At 120 beats per
// minute a bar lasts 2 s, so the chords start at 0, 2 and 3 s.
Song TwoBars(std::vector<Part> parts) {
    Song song;
    song.name = "test";
    song.bpm = 120.0;
    song.bars = 2;
    song.chords = {"Am", "C G"};
    song.parts = std::move(parts);
    return song;
}

// The layers' starts and base frequencies, in order.
std::vector<std::pair<double, double>> Onsets(const Recipe& recipe) {
    std::vector<std::pair<double, double>> onsets;
    for (const Layer& layer : recipe.layers) {
        onsets.emplace_back(layer.start, layer.freq);
    }
    return onsets;
}

TEST(Sequencer, GridTimesFollowTheTempo) {
    const Song song = TwoBars({});
    // A beat lasts 0.5 s and has four steps; 16 steps make a bar of 2 s, and two bars make 4 s.
    EXPECT_DOUBLE_EQ(StepSeconds(song), 0.125);
    EXPECT_DOUBLE_EQ(SongSeconds(song), 4.0);
}

TEST(Sequencer, DigitsClimbTheChordOfTheirHalfBar) {
    // The lead is one triangle layer plus one filtered square layer per note.
    const std::optional<Recipe> recipe =
        Sequence(TwoBars({{Instrument::Lead, {"0...1...2...3...", "0.......0......."}, 4}}));
    ASSERT_TRUE(recipe.has_value());
    std::vector<std::pair<double, double>> onsets;
    // Steps by two to take one layer per note, otherwise each onset would be listed twice.
    for (std::size_t i = 0; i < recipe->layers.size(); i += 2) {
        onsets.emplace_back(recipe->layers[i].start, recipe->layers[i].freq);
    }
    // In the first bar, digit 3 goes past the three tones of Am and lands on A an octave up. In
    // the second, the same digit 0 gives C and then G, because the chord has changed by step 8.
    const std::vector<std::pair<double, double>> expected{{0.0, NoteHz("A4")}, {0.5, NoteHz("C5")},
                                                          {1.0, NoteHz("E5")}, {1.5, NoteHz("A5")},
                                                          {2.0, NoteHz("C4")}, {3.0, NoteHz("G4")}};
    ASSERT_EQ(onsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(onsets[i].first, expected[i].first) << i;
        EXPECT_NEAR(onsets[i].second, expected[i].second, 1e-9) << i;
    }
}

TEST(Sequencer, HoldsCarryAcrossTheBarLineAndRangesSilenceOtherBars) {
    const std::optional<Recipe> held =
        Sequence(TwoBars({{Instrument::Lead, {"........0-------", "--------........"}, 4}}));
    ASSERT_TRUE(held.has_value());
    ASSERT_EQ(held->layers.size(), 2u);
    EXPECT_DOUBLE_EQ(held->layers[0].start, 1.0);
    // The note's own step, 7 dashes in its bar and 8 in the next make 16 steps of 0.125 s.
    EXPECT_DOUBLE_EQ(held->layers[0].gate, 2.0);

    const std::optional<Recipe> ranged =
        Sequence(TwoBars({{Instrument::Lead, {"0..............."}, 4, 1.0, 0.0, 1, 2}}));
    ASSERT_TRUE(ranged.has_value());
    ASSERT_EQ(ranged->layers.size(), 2u);
    // The single bar pattern would repeat in both bars, but the range 1, 2 lets only the second
    // sound, which starts at 2 s.
    EXPECT_DOUBLE_EQ(ranged->layers[0].start, 2.0);
}

TEST(Sequencer, DrumAccentsAreLouderThanGhostNotes) {
    const std::optional<Recipe> recipe =
        Sequence(TwoBars({{Instrument::Hat, {"X.......o......."}, 4}}));
    ASSERT_TRUE(recipe.has_value());
    // Two hits per bar, with the pattern repeated in the second bar and one layer per hit. Layer 0
    // is the "X" and layer 1 the "o".
    ASSERT_EQ(recipe->layers.size(), 4u);
    EXPECT_GT(recipe->layers[0].gain, 2.0 * recipe->layers[1].gain);
}

TEST(Sequencer, RepeatsExactlyAndWholeChordsFanAcrossTheField) {
    const Song song = TwoBars({{Instrument::Pad, {"x---------------"}, 4, 1.0, 0.0},
                               {Instrument::Shaker, {"xxxxxxxxxxxxxxxx"}, 4}});
    const std::optional<Recipe> a = Sequence(song);
    const std::optional<Recipe> b = Sequence(song);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Onsets(*a), Onsets(*b));
    std::vector<double> pans;
    for (const Layer& layer : a->layers) {
        // Picks out the pad's layers by their wave, leaving the shaker's aside.
        if (layer.wave == Wave::Saw) {
            pans.push_back(layer.pan);
        }
    }
    ASSERT_EQ(pans.size(), 6u);  // two chords of three tones
    EXPECT_LT(pans.front(), 0.0);
    // The third pan belongs to the last tone of the first chord, so one chord reaches from left to
    // right.
    EXPECT_GT(pans[2], 0.0);
}

// Holds the two inputs that vary, the chords and the bar, and the exact error the log must
// contain.
struct BadSong {
    const char* what;
    std::vector<std::string_view> chords;
    std::string_view bar;
    const char* message;
};

class SequencerRefuses : public testing::TestWithParam<BadSong> {};

TEST_P(SequencerRefuses, WhatItCannotReadAndSaysWhy) {
    // The capture has to exist before Sequence runs, or the error would be logged before anything
    // was listening.
    engine::LogCapture capture;
    Song song = TwoBars({{Instrument::Bell, {GetParam().bar}, 4}});
    song.chords = GetParam().chords;
    EXPECT_FALSE(Sequence(song).has_value()) << GetParam().what;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, GetParam().message)) << GetParam().what;
}

// Each message names the song and quotes the faulty text where there is some, so the cases also
// fix what a songwriter gets to read.
INSTANTIATE_TEST_SUITE_P(
    Faults, SequencerRefuses,
    testing::Values(
        BadSong{"chord", {"Cmaj"}, "0...............", "test: unknown chord \"Cmaj\""},
        BadSong{"no chords", {}, "0...............", "test: no chords"},
        BadSong{"short bar", {"C"}, "0...", "test: a bar of 4 steps where 16 are due: \"0...\""},
        BadSong{"step", {"C"}, "0..?............", "test: '?' is not a note step"}));

}  // namespace
}  // namespace lumora::synth
