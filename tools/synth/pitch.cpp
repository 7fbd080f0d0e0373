#include "tools/synth/pitch.h"

#include "tools/synth/audio_buffer.h"

#include <algorithm>
#include <cmath>

namespace lumora::synth {
namespace {

// The letter with its sharp or flat; `used` tells how many characters it took.
int ReadPitchClass(std::string_view name, std::size_t& used) {
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    used = 0;
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        return -1;
    }
    int pitch = kLetters[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pitch += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    return (pitch + 12) % 12;
}

}  // namespace

double MidiHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

int PitchClass(std::string_view name) {
    std::size_t used = 0;
    const int pitch = ReadPitchClass(name, used);
    return used == name.size() ? pitch : -1;
}

int NoteNumber(std::string_view name) {
    std::size_t used = 0;
    const int pitch = ReadPitchClass(name, used);
    if (pitch < 0 || used + 1 != name.size() || name[used] < '0' || name[used] > '9') {
        return -1;
    }
    const int octave = name[used] - '0';
    // Cb and B# cross the octave boundary.
    int number = 12 * (octave + 1) + pitch;
    if (name[0] == 'C' && used == 2 && name[1] == 'b') {
        number -= 12;
    } else if (name[0] == 'B' && used == 2 && name[1] == '#') {
        number += 12;
    }
    return number;
}

double NoteHz(std::string_view name) {
    const int number = NoteNumber(name);
    return number < 0 ? 0.0 : MidiHz(number);
}

double LoopHz(double hz, double period) {
    const auto frames = static_cast<double>(ToFrames(period));
    if (frames <= 0.0) {
        return hz;
    }
    // Counted in whole frames, as the loop itself is.
    const double cycles = std::max(1.0, std::round(hz * frames / kSampleRate));
    return cycles * kSampleRate / frames;
}

}  // namespace lumora::synth
