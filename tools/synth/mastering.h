#pragma once

#include "tools/synth/audio_buffer.h"
#include "tools/synth/sound_def.h"

#include <cstddef>

namespace lumora::synth {

// Peaks never pass this, so the 16-bit file stays at or below -1 dBFS after rounding.
inline constexpr double kCeilingDb = -1.1;
// The limiter leaves everything quieter than this untouched.
inline constexpr double kKneeDb = -6.0;

// Adds everything past `period` frames back onto the start, again and again, and cuts the buffer
// to one period: notes and echoes that ring over the loop's end carry on at its beginning, as
// they do when the loop plays round.
void FoldLoop(AudioBuffer& buffer, std::size_t period);

// Raised-cosine fades at the start and the end.
void Fade(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);

// 12 dB per octave: takes DC and sub-bass rumble out.
void HighPass(AudioBuffer& buffer, double cutoffHz);

// A memoryless soft knee: below `kneeDb` the signal passes as it is, above it bends smoothly
// towards `ceilingDb` and never reaches it. Memoryless, so a looped signal stays seamless.
void SoftLimit(AudioBuffer& buffer, double kneeDb, double ceilingDb);

// Scales the buffer so that, once soft-limited, it measures the group's loudness target.
void Level(AudioBuffer& buffer, SoundGroup group);

}  // namespace lumora::synth
