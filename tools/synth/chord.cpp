/*
 * Reads a chord symbol by splitting off a root of one or two characters and matching the rest
 * exactly against a table of qualities. The intervals found are folded into one octave, and Tone
 * then climbs or descends them as an endless ladder.
 */
#include "tools/synth/chord.h"

#include "tools/synth/pitch.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lumora::synth {
namespace {

struct Quality {
    std::string_view name;
    std::vector<int> intervals;
};

const std::array<Quality, 16>& Qualities() {
    static const std::array<Quality, 16> kQualities{{
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
    }};
    return kQualities;
}

}  // namespace

// Steps below the root work too: C major {0, 4, 7} with index -1 and octave 4 wraps to tone 2, one
// octave down, giving 60 + 7 - 12 = 55. The intervals must not be empty, as their count is a
// divisor.
int Chord::Tone(int index, int octave) const {
    const int count = static_cast<int>(intervals.size());
    const int wrapped = ((index % count) + count) % count;
    const int octaves = (index - wrapped) / count;
    return 12 * (octave + 1) + root + intervals[static_cast<std::size_t>(wrapped)] + 12 * octaves;
}

std::optional<Chord> ParseChord(std::string_view symbol) {
    const std::size_t rootLength =
        symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1;
    if (symbol.empty()) {
        return std::nullopt;
    }
    const int root = PitchClass(symbol.substr(0, rootLength));
    if (root < 0) {
        return std::nullopt;
    }
    const std::string_view quality = symbol.substr(rootLength);
    for (const Quality& candidate : Qualities()) {
        if (candidate.name != quality) {
            continue;
        }
        Chord chord;
        chord.root = root;
        for (const int interval : candidate.intervals) {
            // Folding turns "9" from {0, 4, 7, 10, 14} into {0, 2, 4, 7, 10} once sorted; Tone
            // needs that order to rise step by step.
            chord.intervals.push_back(interval % 12);
        }
        std::sort(chord.intervals.begin(), chord.intervals.end());
        chord.intervals.erase(std::unique(chord.intervals.begin(), chord.intervals.end()),
                              chord.intervals.end());
        return chord;
    }
    return std::nullopt;
}

}  // namespace lumora::synth
