#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace lumora::synth {

// A chord as its root pitch class and its tones folded into one octave, ascending: tone i of the
// chord's ladder is tone (i mod n) raised by (i div n) octaves.
struct Chord {
    int root = 0;
    std::vector<int> intervals;

    // The MIDI note of ladder step `index` with the root in `octave` (C4 = 60).
    [[nodiscard]] int Tone(int index, int octave) const;
};

// Reads a chord symbol: a root ("C", "F#", "Bb") and a quality ("", "m", "7", "maj7", "m7", "6",
// "m6", "9", "maj9", "m9", "add9", "madd9", "sus2", "sus4", "7sus4", "dim"). Nothing when the
// symbol is not one of these.
std::optional<Chord> ParseChord(std::string_view symbol);

}  // namespace lumora::synth
