/*
 * Maps a sound group to its loudness target, its printable name and whether it loops, as plain
 * lookups without state.
 */
#include "tools/synth/sound_def.h"

namespace lumora::synth {

double GroupTargetDb(SoundGroup group) {
    switch (group) {
        case SoundGroup::Button:
            return -24.0;
        case SoundGroup::OneShot:
            return -18.0;
        case SoundGroup::Loop:
            return -22.0;
        case SoundGroup::Music:
            return -20.0;
    }
    // Reached just for a value outside the enumerators; without a default label, compilers can
    // warn when a new group lacks a case.
    return -20.0;
}

std::string_view GroupName(SoundGroup group) {
    switch (group) {
        case SoundGroup::Button:
            return "button";
        case SoundGroup::OneShot:
            return "one-shot";
        case SoundGroup::Loop:
            return "loop";
        case SoundGroup::Music:
            return "music";
    }
    return "music";
}

bool IsLooping(SoundGroup group) {
    return group == SoundGroup::Loop || group == SoundGroup::Music;
}

}  // namespace lumora::synth
