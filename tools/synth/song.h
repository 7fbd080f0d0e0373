#pragma once

#include "tools/synth/instruments.h"
#include "tools/synth/recipe.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumora::synth {

// One instrument's line. Each pattern string is one bar, one character per step:
//   '.' rest, '-' holds the note before one more step, ' ' and '|' are only for the eye;
//   drums: 'X' accent, 'x' hit, 'o' ghost;
//   pitched: a digit is a step of the chord's ladder from its root in `octave` ('0' root,
//   '1' the next chord tone up, ...), 'x' the whole chord.
struct Part {
    Instrument instrument = Instrument::Bell;
    // Cycled over the song's bars.
    std::vector<std::string_view> bars;
    int octave = 4;
    double gain = 1.0;
    double pan = 0.0;
    // Plays in bars [fromBar, toBar).
    int fromBar = 0;
    int toBar = 1 << 20;
};

// A song on a tempo grid of sixteenth notes.
struct Song {
    std::string_view name;
    double bpm = 120.0;
    int bars = 16;
    int stepsPerBar = 16;
    // One entry per bar, cycled; an entry with two symbols ("Am7 G") splits its bar in halves.
    std::vector<std::string_view> chords;
    std::vector<Part> parts;
    Effects effects;
    std::uint64_t seed = 1;
};

}  // namespace lumora::synth
