#pragma once

#include "tools/synth/layer.h"
#include "tools/synth/seeded_random.h"

#include <cstdint>
#include <vector>

namespace lumora::synth {

// One note as a player would give it: the instruments below turn it into layers.
struct Note {
    double start = 0.0;
    // Held time in seconds; percussive voices ring on past it.
    double length = 0.25;
    double freq = 440.0;
    double gain = 1.0;
    double pan = 0.0;
    std::uint64_t seed = 1;
};

enum class Instrument { Pad, Bass, Pluck, Bell, Lead, Kick, Snare, Hat, OpenHat, Shaker };

void Play(Instrument instrument, const Note& note, std::vector<Layer>& out);

// A music-box bell: near-harmonic sine partials, the higher ones dying sooner. `ring` is how long
// the fundamental sounds; `brightness` scales the upper partials (1 is the plain bell).
void AddBell(const Note& note, double ring, double brightness, std::vector<Layer>& out);

// A glassy chime: the inharmonic partials of a free bar, bright and short.
void AddChime(const Note& note, double ring, std::vector<Layer>& out);

// Filtered noise whose band glides from `fromHz` to `toHz` over the note, swelling and fading.
void AddWhoosh(const Note& note, double fromHz, double toHz, std::vector<Layer>& out);

// `count` tiny chimes scattered over [start, start + length) on a major pentatonic scale between
// MIDI notes `lowNote` and `highNote`, each a little quieter or louder and placed left or right.
void AddSparkles(SeededRandom& random, const Note& span, int count, int lowNote, int highNote,
                 std::vector<Layer>& out);

}  // namespace lumora::synth
