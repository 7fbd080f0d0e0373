#pragma once

#include "tools/synth/sound_def.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumora::synth {

// The effects of sound_effects.cpp and the music of songs.cpp.
std::vector<SoundDef> SoundEffects();
std::vector<SoundDef> SongSounds();

// Every sound the game plays, effects first, each name once.
const std::vector<SoundDef>& Catalogue();
// Null when no sound has that name.
const SoundDef* FindSound(std::string_view name);

// The file a sound is packed from: "<name>.x.wav".
std::string SoundFileName(std::string_view name);

}  // namespace lumora::synth
