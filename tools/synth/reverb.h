#pragma once

#include "tools/synth/audio_buffer.h"

namespace lumora::synth {

struct ReverbSettings {
    // 0 (small room) to 1 (long hall).
    double size = 0.6;
    // 0 (bright) to 1 (dark).
    double damping = 0.5;
    double wet = 0.25;
    double dry = 1.0;
    // Stereo spread of the tail, 0 to 1.
    double width = 1.0;
};

// A Schroeder-Moorer reverberator (eight damped combs into four all-passes per side) over a
// whole buffer; the buffer must already hold room for the tail.
void ApplyReverb(const ReverbSettings& settings, AudioBuffer& buffer);

// How long the tail takes to fall below -60 dB.
double ReverbTail(const ReverbSettings& settings);

}  // namespace lumora::synth
