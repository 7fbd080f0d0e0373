#pragma once

#include <string_view>

namespace lumora::synth {

// Equal temperament with A4 = MIDI 69 = 440 Hz.
double MidiHz(double note);

// The MIDI number of a note name such as "C4", "F#5" or "Bb3"; -1 when it cannot be read.
int NoteNumber(std::string_view name);

// The frequency of a note name; 0 when it cannot be read.
double NoteHz(std::string_view name);

// The pitch class (0 = C ... 11 = B) of a name without octave such as "Eb"; -1 when unreadable.
int PitchClass(std::string_view name);

// The nearest frequency that fits a whole number of cycles in `period` seconds, so a tone that
// runs through a whole loop joins up at the seam.
double LoopHz(double hz, double period);

}  // namespace lumora::synth
