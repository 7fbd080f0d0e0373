#pragma once

#include "tools/synth/audio_buffer.h"

namespace lumora::synth {

struct EchoSettings {
    double seconds = 0.25;
    double feedback = 0.35;
    double mix = 0.3;
    // Each repeat is darker than the last.
    double toneHz = 4000.0;
    // In stereo the repeats bounce between the sides.
    bool pingPong = true;
};

// A feedback delay over a whole buffer; the buffer must already hold room for the repeats.
void ApplyEcho(const EchoSettings& settings, AudioBuffer& buffer);

// How long the repeats take to fall below -60 dB.
double EchoTail(const EchoSettings& settings);

}  // namespace lumora::synth
