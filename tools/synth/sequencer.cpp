/*
 * Expands a song's chord symbols and step patterns into the layers of a recipe. Sequence reads all
 * chords first, then flattens each part into one string of steps for the whole song and walks it,
 * handing every note to Play along with the recipe's layers. An unreadable chord, a bar of the
 * wrong length or an unknown step logs an error and yields no recipe at all. One generator seeded
 * by the song supplies note seeds and drum variation, so the order of parts and of draws is part
 * of the sound.
 */
#include "tools/synth/sequencer.h"

#include "tools/synth/chord.h"
#include "tools/synth/pitch.h"
#include "tools/synth/seeded_random.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lumora::synth {
namespace {

bool IsDrum(Instrument instrument) {
    switch (instrument) {
        case Instrument::Kick:
        case Instrument::Snare:
        case Instrument::Hat:
        case Instrument::OpenHat:
        case Instrument::Shaker:
            return true;
        case Instrument::Pad:
        case Instrument::Bass:
        case Instrument::Pluck:
        case Instrument::Bell:
        case Instrument::Lead:
            break;
    }
    return false;
}

// Zero marks a symbol that is no drum hit, which Sequence reports as an error; rests and holds are
// skipped before they get here.
double DrumVelocity(char step) {
    switch (step) {
        case 'X':
            return 1.0;
        case 'x':
            return 0.7;
        case 'o':
            return 0.4;
        default:
            return 0.0;
    }
}

// Every bar's chords, split into the parts of the bar they cover.
std::optional<std::vector<std::vector<Chord>>> ReadChords(const Song& song) {
    std::vector<std::vector<Chord>> bars;
    for (const std::string_view entry : song.chords) {
        std::vector<Chord> chords;
        std::size_t begin = 0;
        while (begin < entry.size()) {
            std::size_t end = entry.find(' ', begin);
            if (end == std::string_view::npos) {
                end = entry.size();
            }
            // Repeated spaces produce empty pieces, which are passed over.
            if (end > begin) {
                const std::string_view symbol = entry.substr(begin, end - begin);
                const std::optional<Chord> chord = ParseChord(symbol);
                if (!chord) {
                    engine::Log::Error("{}: unknown chord \"{}\"", song.name, symbol);
                    return std::nullopt;
                }
                chords.push_back(*chord);
            }
            begin = end + 1;
        }
        if (chords.empty()) {
            engine::Log::Error("{}: a bar without a chord", song.name);
            return std::nullopt;
        }
        bars.push_back(std::move(chords));
    }
    if (bars.empty()) {
        engine::Log::Error("{}: no chords", song.name);
        return std::nullopt;
    }
    return bars;
}

// The part's steps over the whole song, bars outside its range left silent.
std::optional<std::string> ReadSteps(const Song& song, const Part& part) {
    std::string steps;
    for (int bar = 0; bar < song.bars; ++bar) {
        // `toBar` is exclusive: 4 to 8 plays bars 4, 5, 6 and 7. The empty check also protects the
        // modulo below.
        if (bar < part.fromBar || bar >= part.toBar || part.bars.empty()) {
            steps.append(static_cast<std::size_t>(song.stepsPerBar), '.');
            continue;
        }
        std::string pattern;
        // Patterns cycle by the song's bar number, not the part's own: with two patterns, a part
        // entering at bar 3 begins with the second.
        for (const char step : part.bars[static_cast<std::size_t>(bar) % part.bars.size()]) {
            if (step != ' ' && step != '|') {
                pattern.push_back(step);
            }
        }
        // Exact bar lengths matter because Sequence finds the bar of a step by dividing its index
        // by `stepsPerBar`.
        if (pattern.size() != static_cast<std::size_t>(song.stepsPerBar)) {
            engine::Log::Error("{}: a bar of {} steps where {} are due: \"{}\"", song.name,
                               pattern.size(), song.stepsPerBar, pattern);
            return std::nullopt;
        }
        steps += pattern;
    }
    return steps;
}

}  // namespace

double StepSeconds(const Song& song) {
    // A step is a quarter of a beat: 0.125 s at 120 bpm, so 8 bars of 16 steps last 16 s.
    return 60.0 / song.bpm / 4.0;
}

double SongSeconds(const Song& song) {
    return StepSeconds(song) * song.stepsPerBar * song.bars;
}

std::optional<Recipe> Sequence(const Song& song) {
    const std::optional<std::vector<std::vector<Chord>>> chords = ReadChords(song);
    // The step count must be positive before the divisions below use it.
    if (!chords || song.stepsPerBar <= 0) {
        return std::nullopt;
    }
    Recipe recipe;
    recipe.effects = song.effects;
    SeededRandom random(song.seed);
    const double step = StepSeconds(song);

    for (const Part& part : song.parts) {
        const std::optional<std::string> steps = ReadSteps(song, part);
        if (!steps) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < steps->size(); ++i) {
            const char symbol = (*steps)[i];
            if (symbol == '.' || symbol == '-') {
                continue;
            }
            // Counts the step and the holds after it: "3--." lasts three steps. A hold may run
            // across a bar line, and the note keeps the chord it began on.
            std::size_t held = 1;
            while (i + held < steps->size() && (*steps)[i + held] == '-') {
                ++held;
            }
            const std::size_t bar = i / static_cast<std::size_t>(song.stepsPerBar);
            const std::size_t inBar = i % static_cast<std::size_t>(song.stepsPerBar);
            // A chord list shorter than the song starts over.
            const std::vector<Chord>& barChords = (*chords)[bar % chords->size()];
            // The bar is shared out evenly: of 16 steps, two chords take 0-7 and 8-15, three take
            // 0-5, 6-10 and 11-15.
            const Chord& chord =
                barChords[inBar * barChords.size() / static_cast<std::size_t>(song.stepsPerBar)];

            Note note;
            note.start = static_cast<double>(i) * step;
            note.length = static_cast<double>(held) * step;
            note.gain = part.gain;
            note.pan = part.pan;
            // Drawn for every note, even a chord whose voices draw their own below; leaving it out
            // would shift all later draws.
            note.seed = random.Next();
            if (IsDrum(part.instrument)) {
                const double velocity = DrumVelocity(symbol);
                if (velocity == 0.0) {
                    engine::Log::Error("{}: '{}' is not a drum step", song.name, symbol);
                    return std::nullopt;
                }
                // Hands are never exactly even.
                note.gain *= velocity * random.Range(0.88, 1.0);
                Play(part.instrument, note, recipe.layers);
            } else if (symbol >= '0' && symbol <= '9') {
                // A digit picks a tone of the current chord, so the same pattern follows the
                // harmony.
                note.freq = MidiHz(chord.Tone(symbol - '0', part.octave));
                Play(part.instrument, note, recipe.layers);
            } else if (symbol == 'x') {
                const int tones = static_cast<int>(chord.intervals.size());
                // Three tones sit 0.25 left of the part's pan, on it and 0.25 right.
                for (int tone = 0; tone < tones; ++tone) {
                    Note voice = note;
                    voice.freq = MidiHz(chord.Tone(tone, part.octave));
                    // Keeps the chord's power near that of a single note: four tones play at half
                    // gain each.
                    voice.gain = note.gain / std::sqrt(static_cast<double>(tones));
                    // The chord fans out across the stereo field around the part's place.
                    voice.pan = part.pan + 0.5 * (tone / std::max(tones - 1.0, 1.0) - 0.5);
                    voice.seed = random.Next();
                    Play(part.instrument, voice, recipe.layers);
                }
            } else {
                engine::Log::Error("{}: '{}' is not a note step", song.name, symbol);
                return std::nullopt;
            }
        }
    }
    return recipe;
}

}  // namespace lumora::synth
