#pragma once

#include "tools/synth/rendered_sound.h"
#include "tools/synth/sound_def.h"

#include <optional>

namespace lumora::synth {

// Builds the sound's layers, mixes them, adds its echo and reverb, folds a loop onto its period
// (or fades a one-shot in and out), levels it to its group's target and rounds it to 16 bits.
// The same definition always gives the same samples. Nothing when the definition cannot be
// built (the reason is logged).
std::optional<RenderedSound> RenderSound(const SoundDef& def);

}  // namespace lumora::synth
