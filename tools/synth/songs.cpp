// The game's music and the two result-screen loops, as songs on the sequencer's grid.
// Patterns: one string per bar, one character per sixteenth (see song.h).
#include "tools/synth/catalogue.h"
#include "tools/synth/sequencer.h"
#include "tools/synth/song.h"

namespace lumora::synth {
namespace {

using enum Instrument;

Effects Space(double echoSeconds, double echoMix, double roomSize, double roomWet) {
    Effects effects;
    effects.echo = EchoSettings{echoSeconds, 0.3, echoMix, 3500.0, true};
    effects.reverb = ReverbSettings{roomSize, 0.5, roomWet, 1.0, 1.0};
    return effects;
}

// BGM-01, the home screen: calm and dreamy, a music box over a slow pad, 80 BPM, 48 s.
Song Home() {
    Song song;
    song.name = "BGM-01";
    song.bpm = 80.0;
    song.bars = 16;
    song.chords = {"Fmaj7", "Am7", "Bbmaj7", "C6", "Dm7", "Am7", "Bbmaj7", "Csus4 C"};
    song.parts = {
        {Pad, {"x--------------- "}, 4, 0.55, 0.0},
        {Bass, {"0-------2------- "}, 2, 0.5, 0.0},
        {Bell, {"0.2.4.6.5.4.2.4.", "1.3.5.7.6.5.3.5."}, 5, 0.4, 0.25},
        {Bell,
         {"4-----3-2-----..", "0-----1-2-------", "4-----5-6-----5-", "4-------........"},
         6,
         0.45,
         -0.2,
         8},
        {Shaker, {"..o...o...o...o."}, 4, 0.45, 0.3, 4},
        {Kick, {"x.......x......."}, 4, 0.45, 0.0, 8},
    };
    song.effects = Space(0.5625, 0.16, 0.85, 0.28);
    song.seed = 101;
    return song;
}

// BGM-02, play: driving but friendly, plucked arpeggios over a light four-on-the-floor,
// 120 BPM, 40 s.
Song Play() {
    Song song;
    song.name = "BGM-02";
    song.bpm = 120.0;
    song.bars = 20;
    song.chords = {"C",     "G",       "Am7", "Fmaj7", "C",     "G",      "Fmaj7",
                   "G",     "Am7",     "Em7", "Fmaj7", "C",     "Dm7",    "Em7",
                   "Fmaj7", "Gsus4 G", "C",   "Am7",   "Fmaj7", "Gsus4 G"};
    song.parts = {
        {Kick, {"x...x...x...x..."}, 4, 0.6, 0.0},
        {Snare, {"....x.......x..."}, 4, 0.5, 0.05},
        {Hat, {"..x...x...x...x."}, 4, 0.45, 0.25},
        {Shaker, {"oooooooooooooooo"}, 4, 0.22, -0.3, 8},
        {Bass, {"0.0.2.0.0.0.2.3."}, 2, 0.6, 0.0},
        {Pluck, {"0242324202423245"}, 4, 0.38, 0.3},
        {Pad, {"x---------------"}, 4, 0.3, -0.2},
        {Bell,
         {"4...4.5.6...5...", "4...2...3-------", "4...4.5.6...7...", "6...5...4-------"},
         5,
         0.45,
         -0.15,
         8,
         16},
    };
    song.effects = Space(0.375, 0.12, 0.6, 0.18);
    song.seed = 202;
    return song;
}

// BGM-03, play while a colour glass marks a type: the play music's brighter, faster sibling,
// with a sparkling bell line on top, 132 BPM, about 36 s.
Song ColourGlass() {
    Song song;
    song.name = "BGM-03";
    song.bpm = 132.0;
    song.bars = 20;
    song.chords = {"D",     "A",       "Bm7",  "Gmaj7", "D",     "A",      "Gmaj7",
                   "A",     "Bm7",     "F#m7", "Gmaj7", "D",     "Em7",    "F#m7",
                   "Gmaj7", "Asus4 A", "D",    "Bm7",   "Gmaj7", "Asus4 A"};
    song.parts = {
        {Kick, {"x...x...x...x..."}, 4, 0.6, 0.0},
        {Snare, {"....x.......x..o"}, 4, 0.5, 0.05},
        {OpenHat, {"..x...x...x...x."}, 4, 0.3, 0.25},
        {Hat, {"x.x.x.x.x.x.x.x."}, 4, 0.25, -0.25},
        {Bass, {"0.0.2.0.0.0.2.3."}, 2, 0.6, 0.0},
        {Pluck, {"0242324202423245"}, 4, 0.34, 0.3},
        {Bell, {"0123432101234321"}, 6, 0.2, -0.3},
        {Pad, {"x---------------"}, 4, 0.3, -0.1},
        {Bell,
         {"4...4.5.6...5...", "4...2...3-------", "4...4.5.6...7...", "6...5...4-------"},
         5,
         0.45,
         0.15,
         4,
         16},
    };
    song.effects = Space(60.0 / 132.0 * 0.75, 0.12, 0.6, 0.2);
    song.seed = 303;
    return song;
}

// SE-18, looping while the stage-clear screen is open: a cheerful music-box round, 96 BPM, 10 s.
Song StageClear() {
    Song song;
    song.name = "SE-18";
    song.bpm = 96.0;
    song.bars = 4;
    song.chords = {"C", "Am7", "Fmaj7", "G"};
    song.parts = {
        {Bell, {"0.1.2.3.4.3.2.1."}, 5, 0.45, 0.2},
        {Bell,
         {"4.......5...3...", "4.......6...5...", "7.......6...5...", "4.......5-------"},
         6,
         0.4,
         -0.2},
        {Pad, {"x---------------"}, 4, 0.35, 0.0},
        {Bass, {"0-------0-------"}, 2, 0.45, 0.0},
        {Shaker, {"..o...o...o...o."}, 4, 0.35, 0.3},
    };
    song.effects = Space(60.0 / 96.0 * 0.75, 0.12, 0.7, 0.25);
    song.seed = 418;
    return song;
}

// SE-19, looping while the game-over screen is open: gentle and a little sad, slow falling
// bells over a minor pad, 70 BPM, about 14 s.
Song GameOver() {
    Song song;
    song.name = "SE-19";
    song.bpm = 70.0;
    song.bars = 4;
    song.chords = {"Am", "Fmaj7", "Dm7", "Esus4 E"};
    song.parts = {
        {Pad, {"x---------------"}, 4, 0.5, 0.0},
        {Bell,
         {"4...3...2...1...", "4...3...2...0...", "4...3...2...1...", "3...2...1-------"},
         5,
         0.45,
         0.2},
        {Bass, {"0---------------"}, 2, 0.45, 0.0},
    };
    song.effects = Space(60.0 / 70.0 * 0.75, 0.15, 0.85, 0.3);
    song.seed = 519;
    return song;
}

SoundDef FromSong(SoundGroup group, Song song) {
    const double seconds = SongSeconds(song);
    std::string name(song.name);
    return SoundDef{std::move(name), group, 2, seconds, [song]() { return Sequence(song); }};
}

}  // namespace

std::vector<SoundDef> SongSounds() {
    return {
        FromSong(SoundGroup::Loop, StageClear()),   FromSong(SoundGroup::Loop, GameOver()),
        FromSong(SoundGroup::Music, Home()),        FromSong(SoundGroup::Music, Play()),
        FromSong(SoundGroup::Music, ColourGlass()),
    };
}

}  // namespace lumora::synth
