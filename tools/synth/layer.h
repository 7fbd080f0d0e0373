#pragma once

#include "tools/synth/envelope.h"
#include "tools/synth/oscillator.h"

#include <cstdint>

namespace lumora::synth {

enum class FilterMode { None, LowPass, BandPass, HighPass };

// A state-variable filter whose cutoff may glide (exponentially) to `cutoffEnd`.
struct FilterSettings {
    FilterMode mode = FilterMode::None;
    double cutoff = 1000.0;
    // 0 keeps `cutoff`.
    double cutoffEnd = 0.0;
    double sweepSeconds = 0.0;
    double q = 0.707;
};

// One voice of a sound: an oscillator through an envelope and a filter, placed in time. A sound
// is a list of layers; the tables of effects and the sequencer both produce layers.
struct Layer {
    double start = 0.0;
    // How long the note is held before its release, in seconds.
    double gate = 0.1;
    Wave wave = Wave::Sine;
    double freq = 440.0;
    // A pitch glide to `freqEnd` over `glideSeconds`; 0 keeps `freq`.
    double freqEnd = 0.0;
    double glideSeconds = 0.0;
    double pulseWidth = 0.5;
    // Several copies spread over `detuneCents` thicken pads and saws.
    int unison = 1;
    double detuneCents = 0.0;
    // Vibrato (a fraction of the frequency) and tremolo (a fraction of the level). They run on
    // the sound's own clock, so in a loop a whole number of cycles joins up at the seam.
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;
    Adsr env;
    FilterSettings filter;
    double gain = 1.0;
    // -1 left to 1 right; ignored in mono.
    double pan = 0.0;
    std::uint64_t seed = 1;
};

}  // namespace lumora::synth
