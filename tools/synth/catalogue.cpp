/*
 * Joins effects and songs into one list, built on first use, and finds sounds in it by a linear
 * scan.
 */
#include "tools/synth/catalogue.h"

namespace lumora::synth {

const std::vector<SoundDef>& Catalogue() {
    // Not changed once built, so pointers from FindSound stay valid until static objects are
    // destroyed.
    static const std::vector<SoundDef> kAll = [] {
        std::vector<SoundDef> all = SoundEffects();
        std::vector<SoundDef> songs = SongSounds();
        all.insert(all.end(), songs.begin(), songs.end());
        return all;
    }();
    return kAll;
}

const SoundDef* FindSound(std::string_view name) {
    for (const SoundDef& def : Catalogue()) {
        if (def.name == name) {
            return &def;
        }
    }
    return nullptr;
}

std::string SoundFileName(std::string_view name) {
    return std::string(name) + ".x.wav";
}

}  // namespace lumora::synth
