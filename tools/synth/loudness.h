#pragma once

#include "tools/synth/audio_buffer.h"
#include "tools/synth/sound_def.h"

namespace lumora::synth {

// 20 log10 of an amplitude; -200 for silence.
double ToDb(double amplitude);
double FromDb(double db);

// Root mean square over every sample of every channel.
double Rms(const AudioBuffer& buffer);
// The root mean square of the loudest stretch of `windowSeconds` (the whole sound when shorter).
double LoudestWindowRms(const AudioBuffer& buffer, double windowSeconds);
double Peak(const AudioBuffer& buffer);

// The loudness a group is levelled by, in dBFS: a one-shot or button by its loudest 300 ms (how
// loud it strikes, whatever its tail), a loop or song by its whole period.
double MeasureLoudness(const AudioBuffer& buffer, SoundGroup group);

}  // namespace lumora::synth
