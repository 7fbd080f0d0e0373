#pragma once

#include "tools/synth/recipe.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::synth {

// Each group is levelled to its own loudness: buttons sit under everything, music under the
// effects that matter.
enum class SoundGroup { Button, OneShot, Loop, Music };

// The group's loudness target in dBFS (see MeasureLoudness).
double GroupTargetDb(SoundGroup group);
std::string_view GroupName(SoundGroup group);
// Loops and music repeat seamlessly; buttons and one-shots start and end in silence.
bool IsLooping(SoundGroup group);

struct SoundDef {
    std::string name;
    SoundGroup group = SoundGroup::OneShot;
    int channels = 1;
    // A one-shot's whole length, or a loop's period.
    double seconds = 1.0;
    std::function<std::optional<Recipe>()> build;
};

}  // namespace lumora::synth
