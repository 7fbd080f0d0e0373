/*
 * Turns notes into layers and renders no audio itself. Each instrument appends to the caller's
 * vector, so many notes can gather in one list. Held instruments take their gate from the note's
 * length, while struck ones go through Struck and fade over a ring time of their own. Second
 * layers are often copies of the first with a few fields changed, so a change to the first carries
 * over to the copy.
 */
#include "tools/synth/instruments.h"

#include "tools/synth/pitch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumora::synth {
namespace {

// Partials above this add only hiss and risk folding back.
constexpr double kHighestPartial = 15000.0;

// One overtone: its frequency, level and ring time as multiples of the note's own.
struct Partial {
    double ratio;
    double level;
    double ringScale;
};

// A percussive envelope: a short attack, then a fall to silence over `ring`.
Adsr Strike(double attack, double ring) {
    return Adsr{attack, ring, 0.0, 0.0};
}

// The base for everything percussive: a sine unless the caller changes the wave. The gate spans
// attack plus ring, because the release is zero and a shorter gate would cut the decay off. The
// note's length is not used; callers that care fold it into `ring`.
Layer Struck(const Note& note, double freq, double level, double attack, double ring) {
    Layer layer;
    layer.start = note.start;
    layer.freq = freq;
    layer.env = Strike(attack, ring);
    layer.gate = attack + ring;
    layer.gain = note.gain * level;
    layer.pan = note.pan;
    layer.seed = note.seed;
    return layer;
}

void AddPartials(const Note& note, double ring, double brightness,
                 const std::array<Partial, 5>& partials, std::vector<Layer>& out) {
    for (std::size_t i = 0; i < partials.size(); ++i) {
        const Partial& partial = partials[i];
        const double freq = note.freq * partial.ratio;
        // Stopping here relies on the partials being listed by rising ratio. A 2000 Hz chime keeps
        // three: 5.404 gives 10808 Hz, but 8.933 gives 17866 Hz. A note itself above the limit
        // adds no layers.
        if (freq > kHighestPartial) {
            break;
        }
        const double level = partial.level * (i == 0 ? 1.0 : brightness);
        // Upper partials strike faster: the onset is a soft tick, not a click.
        const double attack = i == 0 ? 0.003 : 0.0015;
        out.push_back(Struck(note, freq, level, attack, ring * partial.ringScale));
    }
}

// With a 0.9 s attack, a shorter note never reaches full level and releases from wherever it got
// to. The cutoff follows the pitch up to a cap: 220 Hz gives 1320 Hz, while 440 Hz would give 2640
// and is held at 2200.
void AddPad(const Note& note, std::vector<Layer>& out) {
    Layer saw;
    saw.start = note.start;
    saw.gate = note.length;
    saw.wave = Wave::Saw;
    saw.freq = note.freq;
    saw.unison = 3;
    saw.detuneCents = 16.0;
    saw.env = Adsr{0.9, 1.2, 0.75, 1.8};
    saw.filter =
        FilterSettings{FilterMode::LowPass, std::min(note.freq * 6.0, 2200.0), 0.0, 0.0, 0.6};
    saw.gain = 0.5 * note.gain;
    saw.pan = note.pan;
    saw.seed = note.seed;
    out.push_back(saw);

    // The copy must drop the saw's unison, detune and filter to be a single plain triangle. It
    // sits on the opposite side, so a panned pad still fills both; a centred one stays centred.
    Layer body = saw;
    body.wave = Wave::Triangle;
    body.unison = 1;
    body.detuneCents = 0.0;
    body.filter = FilterSettings{};
    body.gain = 0.45 * note.gain;
    body.pan = -note.pan;
    out.push_back(body);
}

void AddBass(const Note& note, std::vector<Layer>& out) {
    Layer tone;
    tone.start = note.start;
    tone.gate = note.length;
    tone.wave = Wave::Triangle;
    tone.freq = note.freq;
    tone.env = Adsr{0.006, 0.3, 0.65, 0.12};
    tone.gain = 0.9 * note.gain;
    tone.pan = note.pan;
    tone.seed = note.seed;
    out.push_back(tone);

    // Shares the tone's envelope, so both end together, but its filter closes from 900 to 350 Hz
    // in the first quarter second and leaves the brightness at the onset.
    Layer edge = tone;
    edge.wave = Wave::Saw;
    edge.filter = FilterSettings{FilterMode::LowPass, 900.0, 350.0, 0.25, 0.8};
    edge.gain = 0.25 * note.gain;
    out.push_back(edge);
}

void AddPluck(const Note& note, std::vector<Layer>& out) {
    // The floor keeps very short notes audible as plucks: 0.1 s rings for 0.43 s, and 0.5 s for
    // 0.75 s.
    const double ring = std::max(note.length, 0.18) + 0.25;
    Layer string = Struck(note, note.freq, 0.55, 0.002, ring);
    string.wave = Wave::Square;
    string.pulseWidth = 0.3;
    // The filter closes relative to the pitch, so low and high notes keep a similar colour: 440 Hz
    // glides from 3520 to 660 Hz.
    string.filter = FilterSettings{FilterMode::LowPass, std::min(note.freq * 8.0, 9000.0),
                                   note.freq * 1.5, 0.22, 0.9};
    out.push_back(string);

    Layer body = Struck(note, note.freq, 0.5, 0.002, ring * 0.8);
    out.push_back(body);
}

void AddLead(const Note& note, std::vector<Layer>& out) {
    Layer voice;
    voice.start = note.start;
    voice.gate = note.length;
    voice.wave = Wave::Triangle;
    voice.freq = note.freq;
    voice.vibratoHz = 5.0;
    voice.vibratoDepth = 0.004;
    voice.env = Adsr{0.03, 0.25, 0.7, 0.35};
    voice.gain = 0.8 * note.gain;
    voice.pan = note.pan;
    voice.seed = note.seed;
    out.push_back(voice);

    // Copied with its vibrato, so the two layers bend in pitch together.
    Layer air = voice;
    air.wave = Wave::Square;
    air.pulseWidth = 0.25;
    air.filter = FilterSettings{FilterMode::LowPass, 2400.0, 0.0, 0.0, 0.7};
    air.gain = 0.18 * note.gain;
    out.push_back(air);
}

void AddKick(const Note& note, std::vector<Layer>& out) {
    // The pitch falls within 0.09 s and then holds at 46 Hz for the rest of the ring. The note's
    // own frequency plays no part in the drums.
    Layer thump = Struck(note, 140.0, 1.0, 0.002, 0.32);
    thump.freqEnd = 46.0;
    thump.glideSeconds = 0.09;
    out.push_back(thump);

    Layer tap = Struck(note, 1.0, 0.12, 0.001, 0.012);
    tap.wave = Wave::Noise;
    tap.filter = FilterSettings{FilterMode::LowPass, 2500.0, 0.0, 0.0, 0.7};
    out.push_back(tap);
}

void AddSnare(const Note& note, std::vector<Layer>& out) {
    Layer brush = Struck(note, 1.0, 0.9, 0.003, 0.2);
    brush.wave = Wave::Noise;
    brush.filter = FilterSettings{FilterMode::BandPass, 2200.0, 1500.0, 0.2, 0.8};
    out.push_back(brush);

    // A short falling tone under the noise, gone in under half the noise's time.
    Layer body = Struck(note, 210.0, 0.35, 0.002, 0.09);
    body.wave = Wave::Triangle;
    body.freqEnd = 160.0;
    body.glideSeconds = 0.08;
    out.push_back(body);
}

void AddHat(const Note& note, double ring, std::vector<Layer>& out) {
    Layer hat = Struck(note, 1.0, 0.5, 0.001, ring);
    hat.wave = Wave::Noise;
    hat.filter = FilterSettings{FilterMode::HighPass, 7500.0, 0.0, 0.0, 0.7};
    out.push_back(hat);
}

void AddShaker(const Note& note, std::vector<Layer>& out) {
    Layer shaker = Struck(note, 1.0, 0.5, 0.015, 0.07);
    shaker.wave = Wave::Noise;
    shaker.filter = FilterSettings{FilterMode::BandPass, 6500.0, 0.0, 0.0, 1.2};
    out.push_back(shaker);
}

}  // namespace

void AddBell(const Note& note, double ring, double brightness, std::vector<Layer>& out) {
    static constexpr std::array<Partial, 5> kBell{{
        {1.0, 1.0, 1.0},
        {2.0, 0.42, 0.55},
        {3.0, 0.16, 0.35},
        {4.17, 0.08, 0.22},
        {5.43, 0.05, 0.15},
    }};
    AddPartials(note, ring, brightness, kBell, out);
}

void AddChime(const Note& note, double ring, std::vector<Layer>& out) {
    static constexpr std::array<Partial, 5> kBar{{
        {1.0, 1.0, 1.0},
        {2.756, 0.32, 0.5},
        {5.404, 0.14, 0.3},
        {8.933, 0.06, 0.18},
        {13.34, 0.03, 0.1},
    }};
    AddPartials(note, ring, 1.0, kBar, out);
}

void AddWhoosh(const Note& note, double fromHz, double toHz, std::vector<Layer>& out) {
    Layer air;
    air.start = note.start;
    air.wave = Wave::Noise;
    // Attack and decay together fill the note exactly, so it peaks at 40 percent and is silent
    // when the gate closes.
    air.env = Adsr{0.4 * note.length, 0.6 * note.length, 0.0, 0.0};
    air.gate = note.length;
    air.filter = FilterSettings{FilterMode::BandPass, fromHz, toHz, note.length, 1.4};
    air.gain = note.gain;
    air.pan = note.pan;
    air.seed = note.seed;
    out.push_back(air);

    Layer body = air;
    body.filter = FilterSettings{FilterMode::LowPass, fromHz * 0.5, toHz * 0.5, note.length, 0.7};
    body.gain = 0.35 * note.gain;
    body.seed = note.seed + 1;
    out.push_back(body);
}

// Uses only the start, length and gain of `span`. The order of the random draws is part of the
// result: adding or moving one changes the sparkles after it for the same generator state.
void AddSparkles(SeededRandom& random, const Note& span, int count, int lowNote, int highNote,
                 std::vector<Layer>& out) {
    static constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
    std::vector<int> notes;
    for (int n = lowNote; n <= highNote; ++n) {
        // The double modulo keeps the pitch class in 0 to 11 for negative notes too. From 60 to 72
        // this keeps 60, 62, 64, 67, 69 and 72.
        const int degree = ((n % 12) + 12) % 12;
        if (std::find(kPentatonic.begin(), kPentatonic.end(), degree) != kPentatonic.end()) {
            notes.push_back(n);
        }
    }
    // A range such as 61 to 61 holds no scale note; leaving here avoids picking from an empty list
    // and draws no random numbers.
    if (notes.empty()) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        Note sparkle;
        sparkle.start = span.start + random.Uniform() * span.length;
        sparkle.freq =
            MidiHz(notes[static_cast<std::size_t>(random.Index(static_cast<int>(notes.size())))]);
        sparkle.gain = span.gain * random.Range(0.45, 1.0);
        sparkle.pan = random.Bipolar() * 0.7;
        sparkle.seed = random.Next();
        AddChime(sparkle, random.Range(0.15, 0.4), out);
    }
}

void Play(Instrument instrument, const Note& note, std::vector<Layer>& out) {
    switch (instrument) {
        case Instrument::Pad:
            AddPad(note, out);
            break;
        case Instrument::Bass:
            AddBass(note, out);
            break;
        case Instrument::Pluck:
            AddPluck(note, out);
            break;
        case Instrument::Bell:
            // A bell rings 0.6 s past its note and at least 1.2 s in all.
            AddBell(note, std::max(note.length, 0.6) + 0.6, 0.9, out);
            break;
        case Instrument::Lead:
            AddLead(note, out);
            break;
        case Instrument::Kick:
            AddKick(note, out);
            break;
        case Instrument::Snare:
            AddSnare(note, out);
            break;
        case Instrument::Hat:
            AddHat(note, 0.045, out);
            break;
        case Instrument::OpenHat:
            AddHat(note, 0.22, out);
            break;
        case Instrument::Shaker:
            AddShaker(note, out);
            break;
    }
}

}  // namespace lumora::synth
