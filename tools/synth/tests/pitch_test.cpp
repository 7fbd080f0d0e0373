/*
 * Pins down how text becomes pitch: note names to MIDI numbers and frequencies, chord symbols to a
 * root and its intervals, and steps on a chord to notes. Tables hold the readable spellings beside
 * their numbers. Text that cannot be read has its own answer in each function: -1 for a number,
 * 0.0 for a frequency and an empty optional for a chord.
 */
#include "tools/synth/pitch.h"
#include "tools/synth/chord.h"

#include "tools/synth/audio_buffer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::synth {
namespace {

struct NoteCase {
    const char* name;
    int number;
};

class NoteNames : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteNames, ReadAsMidiNumbers) {
    EXPECT_EQ(NoteNumber(GetParam().name), GetParam().number) << GetParam().name;
}

// A number is 12 times the octave plus one, plus the semitones above C: Bb3 is 48 + 10 = 58.
// Accidentals can cross the octave line, so Cb4 is 59 and B#3 is 60. Lower case, a missing octave
// and a two-digit octave are refused.
INSTANTIATE_TEST_SUITE_P(Names, NoteNames,
                         testing::Values(NoteCase{"A4", 69}, NoteCase{"C4", 60},
                                         NoteCase{"F#5", 78}, NoteCase{"Bb3", 58},
                                         NoteCase{"Cb4", 59}, NoteCase{"B#3", 60},
                                         NoteCase{"C0", 12}, NoteCase{"", -1}, NoteCase{"H4", -1},
                                         NoteCase{"C", -1}, NoteCase{"C#", -1}, NoteCase{"C44", -1},
                                         NoteCase{"c4", -1}));

TEST(Pitch, FrequenciesFollowEqualTemperament) {
    EXPECT_DOUBLE_EQ(NoteHz("A4"), 440.0);
    EXPECT_NEAR(NoteHz("A5"), 880.0, 1e-9);
    EXPECT_NEAR(NoteHz("C4"), 261.6256, 1e-3);
    EXPECT_EQ(NoteHz("X9"), 0.0);
}

TEST(Pitch, LoopFrequencyFitsWholeCyclesIntoTheLoopsFrames) {
    for (const auto& [hz, period] : {std::pair{55.0, 4.0}, {55.5, 4.0}, {1000.3, 0.37}}) {
        const double fitted = LoopHz(hz, period);
        // Counts cycles over the whole frames the loop really has, since a fraction of a cycle
        // left over would make a jump at the seam.
        const double cycles = fitted * static_cast<double>(ToFrames(period)) / kSampleRate;
        EXPECT_NEAR(cycles, std::round(cycles), 1e-9);
        // Neighbouring whole counts lie 1 / period apart. For example, 1000.3 Hz over 0.37 s makes
        // 370.11 cycles, and 370 cycles would be 1000 Hz.
        EXPECT_NEAR(fitted, hz, 1.0 / period);
    }
}

// The root counts semitones from C, 0 to 11; the intervals are semitones above the root, in rising
// order.
struct ChordCase {
    const char* symbol;
    int root;
    std::vector<int> intervals;
};

class ChordSymbols : public testing::TestWithParam<ChordCase> {};

TEST_P(ChordSymbols, ReadAsRootAndFoldedTones) {
    const ChordCase& c = GetParam();
    const std::optional<Chord> chord = ParseChord(c.symbol);
    ASSERT_TRUE(chord.has_value()) << c.symbol;
    EXPECT_EQ(chord->root, c.root) << c.symbol;
    EXPECT_EQ(chord->intervals, c.intervals) << c.symbol;
}

// In "Dadd9" the ninth is 14 semitones up, and 14 - 12 = 2 puts it between the root and the third.
INSTANTIATE_TEST_SUITE_P(
    Symbols, ChordSymbols,
    testing::Values(ChordCase{"C", 0, {0, 4, 7}}, ChordCase{"Am7", 9, {0, 3, 7, 10}},
                    ChordCase{"F#m7", 6, {0, 3, 7, 10}}, ChordCase{"Bbmaj7", 10, {0, 4, 7, 11}},
                    // The ninth folds into the octave, below the third.
                    ChordCase{"Dadd9", 2, {0, 2, 4, 7}}, ChordCase{"Gsus4", 7, {0, 5, 7}},
                    ChordCase{"E7sus4", 4, {0, 5, 7, 10}}));

TEST(Chord, UnknownSymbolsAreRefused) {
    for (const char* symbol : {"", "H", "Cmaj", "C#x", "m7"}) {
        EXPECT_FALSE(ParseChord(symbol).has_value()) << symbol;
    }
}

// Steps past the last chord tone start again an octave higher: step 5 of a triad is its third tone
// plus 12, 76 + 12 = 88. Step -1 goes the other way, 76 - 12 = 64.
TEST(Chord, LadderClimbsThroughOctaves) {
    const Chord chord = *ParseChord("Am");
    EXPECT_EQ(chord.Tone(0, 4), 69);   // A4
    EXPECT_EQ(chord.Tone(1, 4), 72);   // C5
    EXPECT_EQ(chord.Tone(2, 4), 76);   // E5
    EXPECT_EQ(chord.Tone(3, 4), 81);   // A5
    EXPECT_EQ(chord.Tone(5, 4), 88);   // E6
    EXPECT_EQ(chord.Tone(-1, 4), 64);  // E4
    EXPECT_EQ(chord.Tone(0, 2), 45);   // A2
}

}  // namespace
}  // namespace lumora::synth
