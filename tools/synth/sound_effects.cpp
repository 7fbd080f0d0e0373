// The game's sound effects. Every effect is a short recipe of layers from the instruments of
// instruments.h; the table at the end names, groups and times them. One palette throughout:
// music-box bells and glass chimes, soft plucks, airy whooshes and sparkles.
#include "tools/synth/catalogue.h"
#include "tools/synth/instruments.h"
#include "tools/synth/pitch.h"
#include "tools/synth/seeded_random.h"

#include <string_view>

namespace lumora::synth {
namespace {

Note At(double start, double freq, double gain, double length = 0.1) {
    Note note;
    note.start = start;
    note.freq = freq;
    note.gain = gain;
    note.length = length;
    note.seed = static_cast<std::uint64_t>(start * 1000.0 + freq) + 1;
    return note;
}

Note At(double start, std::string_view name, double gain, double length = 0.1) {
    return At(start, NoteHz(name), gain, length);
}

// A plain tone with a percussive fall, optionally gliding: chirps, bonks, swaps.
Layer Tone(Wave wave, double start, double fromHz, double toHz, double glide, double ring,
           double gain) {
    Layer layer;
    layer.start = start;
    layer.wave = wave;
    layer.freq = fromHz;
    layer.freqEnd = toHz;
    layer.glideSeconds = glide;
    layer.env = Adsr{0.003, ring, 0.0, 0.0};
    layer.gate = 0.003 + ring;
    layer.gain = gain;
    return layer;
}

// Filtered noise held through a whole loop period, joined round the seam by the fold.
Layer LoopNoise(double period, FilterSettings filter, double gain, double tremoloHz, double depth,
                std::uint64_t seed) {
    Layer layer;
    layer.wave = Wave::Noise;
    layer.gate = period;
    layer.env = Adsr{0.0, 0.0, 1.0, 0.0};
    layer.filter = filter;
    layer.gain = gain;
    layer.tremoloHz = LoopHz(tremoloHz, period);
    layer.tremoloDepth = depth;
    layer.seed = seed;
    return layer;
}

// A steady tone held through a whole loop period, tuned to a whole number of cycles.
Layer LoopTone(double period, Wave wave, double hz, double gain, double tremoloHz, double depth) {
    Layer layer;
    layer.wave = wave;
    layer.freq = LoopHz(hz, period);
    layer.gate = period;
    layer.env = Adsr{0.0, 0.0, 1.0, 0.0};
    layer.gain = gain;
    layer.tremoloHz = LoopHz(tremoloHz, period);
    layer.tremoloDepth = depth;
    return layer;
}

ReverbSettings Room(double size, double wet) {
    return ReverbSettings{size, 0.5, wet, 1.0, 1.0};
}

// SE-01: any button. A small glassy tick, over before the screen reacts.
Recipe ButtonTap() {
    Recipe r;
    AddBell(At(0.0, "E6", 1.0), 0.11, 0.5, r.layers);
    AddBell(At(0.0, "B6", 0.25), 0.06, 0.3, r.layers);
    r.effects.reverb = Room(0.2, 0.08);
    return r;
}

// SE-08: the HUD item buttons. Two rising notes: a button that gives something.
Recipe ItemButton() {
    Recipe r;
    AddBell(At(0.0, "G5", 0.8), 0.1, 0.5, r.layers);
    AddBell(At(0.055, "D6", 1.0), 0.16, 0.6, r.layers);
    r.effects.reverb = Room(0.25, 0.1);
    return r;
}

// SE-02: the galaxy wheel let go after a drag. An airy swish that lifts.
Recipe GalaxySpin() {
    Recipe r;
    AddWhoosh(At(0.0, 0.0, 1.0, 0.6), 450.0, 3200.0, r.layers);
    Layer lift = Tone(Wave::Sine, 0.0, 700.0, 1400.0, 0.5, 0.5, 0.08);
    lift.env.attack = 0.12;
    lift.gate = 0.62;
    r.layers.push_back(lift);
    r.effects.reverb = Room(0.5, 0.15);
    return r;
}

// SE-03: each countdown step. A clear bell beep.
Recipe CountdownStep() {
    Recipe r;
    AddBell(At(0.0, "A5", 1.0), 0.32, 0.7, r.layers);
    AddBell(At(0.0, "A4", 0.3), 0.2, 0.3, r.layers);
    r.effects.reverb = Room(0.3, 0.1);
    return r;
}

// SE-04: the countdown's last step. Brighter, higher and longer: go.
Recipe CountdownGo() {
    Recipe r;
    AddBell(At(0.0, "A5", 0.7), 0.8, 1.0, r.layers);
    AddBell(At(0.02, "E6", 0.6), 0.7, 1.0, r.layers);
    AddBell(At(0.04, "A6", 0.7), 0.6, 1.0, r.layers);
    SeededRandom random(4);
    AddSparkles(random, At(0.08, 0.0, 0.18, 0.45), 8, 88, 100, r.layers);
    r.effects.reverb = Room(0.5, 0.16);
    return r;
}

// SE-05: a tapped character hides (every tap). Round and mellow, a soft bell over a warm
// octave, so the hundredth tap is as pleasant as the first.
Recipe TapHide() {
    Recipe r;
    AddBell(At(0.0, "C6", 1.0), 0.3, 0.45, r.layers);
    AddBell(At(0.0, "C5", 0.35), 0.18, 0.2, r.layers);
    Layer tick = Tone(Wave::Noise, 0.0, 1.0, 0.0, 0.0, 0.004, 0.05);
    tick.filter = FilterSettings{FilterMode::BandPass, 3200.0, 0.0, 0.0, 1.0};
    r.layers.push_back(tick);
    r.effects.reverb = Room(0.3, 0.1);
    return r;
}

// SE-07: a character resets after a mistake. A soft low bonk that falls, never a buzzer; several
// characters may reset at once, so it stays short and round.
Recipe MistakeBonk() {
    Recipe r;
    r.layers.push_back(Tone(Wave::Sine, 0.0, 260.0, 150.0, 0.1, 0.3, 1.0));
    Layer under = Tone(Wave::Triangle, 0.0, 130.0, 95.0, 0.12, 0.22, 0.4);
    under.filter = FilterSettings{FilterMode::LowPass, 700.0, 0.0, 0.0, 0.7};
    r.layers.push_back(under);
    Layer thud = Tone(Wave::Noise, 0.0, 1.0, 0.0, 0.0, 0.04, 0.2);
    thud.filter = FilterSettings{FilterMode::LowPass, 400.0, 0.0, 0.0, 0.7};
    r.layers.push_back(thud);
    r.effects.reverb = Room(0.25, 0.05);
    return r;
}

// SE_06_B: a star burst as a type clears. The brightest sound of play: a rising chime arpeggio
// with a shimmer and sparkles.
Recipe StarBurst() {
    Recipe r;
    const std::string_view notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) {
        AddChime(At(0.035 * i, notes[i], 0.7), 0.6, r.layers);
    }
    Layer shimmer = Tone(Wave::Noise, 0.0, 1.0, 0.0, 0.0, 0.4, 0.08);
    shimmer.env.attack = 0.01;
    shimmer.filter = FilterSettings{FilterMode::HighPass, 8000.0, 0.0, 0.0, 0.7};
    r.layers.push_back(shimmer);
    SeededRandom random(6);
    AddSparkles(random, At(0.1, 0.0, 0.3, 0.6), 10, 96, 108, r.layers);
    r.effects.reverb = Room(0.5, 0.2);
    return r;
}

// SE-09, looping: a shooting star flies. A breathy rush that swells once a second, with glints
// of sparkle.
Recipe ShootingStarLoop() {
    constexpr double kPeriod = 2.0;
    Recipe r;
    r.layers.push_back(LoopNoise(
        kPeriod, FilterSettings{FilterMode::LowPass, 2600.0, 0.0, 0.0, 1.2}, 1.0, 1.0, 0.5, 91));
    r.layers.push_back(LoopNoise(
        kPeriod, FilterSettings{FilterMode::BandPass, 7000.0, 0.0, 0.0, 2.5}, 0.35, 2.0, 0.6, 92));
    SeededRandom random(9);
    AddSparkles(random, At(0.0, 0.0, 0.35, kPeriod), 10, 91, 103, r.layers);
    r.effects.reverb = Room(0.45, 0.15);
    return r;
}

// SE-10, looping: the black hole is active. A deep slow swirl: two low tones beating against
// each other over dark rumbling noise.
Recipe BlackHoleLoop() {
    constexpr double kPeriod = 4.0;
    Recipe r;
    r.layers.push_back(LoopTone(kPeriod, Wave::Sine, 55.0, 0.6, 0.5, 0.3));
    r.layers.push_back(LoopTone(kPeriod, Wave::Sine, 55.5, 0.25, 0.0, 0.0));
    Layer growl = LoopTone(kPeriod, Wave::Triangle, 110.0, 0.12, 0.25, 0.6);
    growl.vibratoHz = LoopHz(0.5, kPeriod);
    growl.vibratoDepth = 0.003;
    r.layers.push_back(growl);
    r.layers.push_back(LoopNoise(kPeriod, FilterSettings{FilterMode::LowPass, 180.0, 0.0, 0.0, 0.9},
                                 1.0, 0.25, 0.5, 101));
    r.layers.push_back(LoopNoise(
        kPeriod, FilterSettings{FilterMode::BandPass, 700.0, 0.0, 0.0, 2.0}, 0.15, 0.75, 0.8, 102));
    r.effects.reverb = Room(0.8, 0.2);
    r.effects.highPassHz = 25.0;
    return r;
}

// SE-11: the shuffling chick fires (stopped after a second). Three quick upward chirps and a pop.
Recipe ChickChirps() {
    Recipe r;
    for (int i = 0; i < 3; ++i) {
        const double start = 0.18 * i;
        r.layers.push_back(Tone(Wave::Sine, start, 1400.0, 2600.0, 0.07, 0.09, 0.6));
        r.layers.push_back(Tone(Wave::Triangle, start, 2800.0, 5200.0, 0.07, 0.05, 0.1));
    }
    AddBell(At(0.58, "G6", 0.6), 0.25, 0.6, r.layers);
    r.effects.reverb = Room(0.3, 0.1);
    return r;
}

// SE-12: the doubting god acts. A low magical rumble under a falling minor arpeggio.
Recipe DoubtZeus() {
    Recipe r;
    Layer rumble = Tone(Wave::Noise, 0.0, 1.0, 0.0, 0.0, 1.2, 1.0);
    rumble.env.attack = 0.02;
    rumble.filter = FilterSettings{FilterMode::LowPass, 320.0, 110.0, 1.2, 0.9};
    r.layers.push_back(rumble);
    r.layers.push_back(Tone(Wave::Sine, 0.0, NoteHz("E2"), 0.0, 0.0, 1.0, 0.45));
    const std::string_view notes[] = {"E5", "C5", "A4", "D#5"};
    for (int i = 0; i < 4; ++i) {
        AddBell(At(0.05 + 0.15 * i, notes[i], 0.55), 0.8, 0.8, r.layers);
    }
    r.effects.reverb = Room(0.8, 0.25);
    return r;
}

// SE-13: the grey cloud moves in (a one-second drift). A slow falling whoosh over a dim minor
// third.
Recipe GreyCloud() {
    Recipe r;
    AddWhoosh(At(0.0, 0.0, 1.0, 1.15), 1800.0, 350.0, r.layers);
    for (const std::string_view name : {"D4", "F4"}) {
        Layer dim;
        dim.start = 0.0;
        dim.wave = Wave::Triangle;
        dim.freq = NoteHz(name);
        dim.env = Adsr{0.3, 0.8, 0.0, 0.0};
        dim.gate = 1.1;
        dim.filter = FilterSettings{FilterMode::LowPass, 800.0, 0.0, 0.0, 0.7};
        dim.gain = 0.18;
        r.layers.push_back(dim);
    }
    r.effects.reverb = Room(0.6, 0.2);
    return r;
}

// SE-14: the shuffling chicken swaps two cells. Two tones crossing in pitch, then a glint.
Recipe ChickenSwap() {
    Recipe r;
    r.layers.push_back(Tone(Wave::Sine, 0.0, 900.0, 1600.0, 0.15, 0.25, 0.6));
    r.layers.push_back(Tone(Wave::Sine, 0.0, 1600.0, 900.0, 0.15, 0.25, 0.6));
    AddBell(At(0.2, "A6", 0.4), 0.2, 0.5, r.layers);
    r.effects.reverb = Room(0.3, 0.1);
    return r;
}

// SE-15: five seconds left. A tick-tock of two bells, urgent but not harsh.
Recipe ClockWarning() {
    Recipe r;
    for (int i = 0; i < 4; ++i) {
        AddBell(At(0.25 * i, i % 2 == 0 ? "B5" : "F#5", 0.9), 0.22, 0.8, r.layers);
    }
    r.effects.reverb = Room(0.3, 0.1);
    return r;
}

// SE-16: the time-up bubble opens, on a clear or a loss alike. A gong-like bell chord.
Recipe TimeUp() {
    Recipe r;
    AddBell(At(0.0, "C5", 0.8), 1.6, 1.2, r.layers);
    AddBell(At(0.03, "G5", 0.55), 1.2, 1.0, r.layers);
    AddBell(At(0.06, "E6", 0.4), 0.9, 1.0, r.layers);
    r.layers.push_back(Tone(Wave::Sine, 0.0, NoteHz("C3"), 0.0, 0.0, 1.0, 0.3));
    r.effects.reverb = Room(0.75, 0.2);
    return r;
}

// SE_17_B: the time bonus counts into the score (stopped when the count ends, 2 s at most).
// Quick ticks climbing a pentatonic scale over a soft rising tone.
Recipe CountRoll() {
    Recipe r;
    static constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};
    constexpr int kTicks = 30;
    for (int i = 0; i < kTicks; ++i) {
        const int degree = i / 3;
        const int midi = 79 + 12 * (degree / 5) + kPentatonic[degree % 5];
        AddBell(At(0.08 * i, MidiHz(midi), 0.5), 0.07, 0.4, r.layers);
    }
    Layer rise = Tone(Wave::Sine, 0.0, NoteHz("G4"), NoteHz("G5"), 2.4, 2.3, 0.12);
    rise.env = Adsr{0.2, 0.0, 1.0, 0.25};
    rise.gate = 2.2;
    r.layers.push_back(rise);
    r.effects.reverb = Room(0.3, 0.1);
    return r;
}

// SE-20: the item window opens with a new item. A rising arpeggio, a lift of air and sparkles.
Recipe ItemAcquired() {
    Recipe r;
    const std::string_view notes[] = {"G5", "B5", "D6", "G6", "B6"};
    for (int i = 0; i < 5; ++i) {
        AddBell(At(0.07 * i, notes[i], 0.6), 0.9, 0.9, r.layers);
    }
    AddWhoosh(At(0.0, 0.0, 0.25, 0.6), 800.0, 5000.0, r.layers);
    SeededRandom random(20);
    AddSparkles(random, At(0.2, 0.0, 0.3, 0.8), 14, 91, 108, r.layers);
    r.effects.reverb = Room(0.55, 0.22);
    return r;
}

SoundDef Effect(std::string_view name, SoundGroup group, double seconds, Recipe (*build)()) {
    return SoundDef{std::string(name), group, 1, seconds,
                    [build]() -> std::optional<Recipe> { return build(); }};
}

}  // namespace

std::vector<SoundDef> SoundEffects() {
    using enum SoundGroup;
    return {
        Effect("SE-01", Button, 0.16, ButtonTap),      Effect("SE-02", OneShot, 0.8, GalaxySpin),
        Effect("SE-03", OneShot, 0.45, CountdownStep), Effect("SE-04", OneShot, 1.1, CountdownGo),
        Effect("SE-05", OneShot, 0.45, TapHide),       Effect("SE-07", OneShot, 0.5, MistakeBonk),
        Effect("SE-08", Button, 0.28, ItemButton),     Effect("SE-09", Loop, 2.0, ShootingStarLoop),
        Effect("SE-10", Loop, 4.0, BlackHoleLoop),     Effect("SE-11", OneShot, 1.0, ChickChirps),
        Effect("SE-12", OneShot, 1.6, DoubtZeus),      Effect("SE-13", OneShot, 1.4, GreyCloud),
        Effect("SE-14", OneShot, 0.55, ChickenSwap),   Effect("SE-15", OneShot, 1.2, ClockWarning),
        Effect("SE-16", OneShot, 2.0, TimeUp),         Effect("SE-20", OneShot, 1.8, ItemAcquired),
        Effect("SE_06_B", OneShot, 1.3, StarBurst),    Effect("SE_17_B", OneShot, 2.6, CountRoll),
    };
}

}  // namespace lumora::synth
