#pragma once

#include "tools/synth/recipe.h"
#include "tools/synth/song.h"

#include <optional>

namespace lumora::synth {

double StepSeconds(const Song& song);
double SongSeconds(const Song& song);

// Plays the song's parts over its chords into layers. Nothing (and a logged error) when a chord
// symbol or a pattern character cannot be read.
std::optional<Recipe> Sequence(const Song& song);

}  // namespace lumora::synth
