#pragma once

#include "tools/synth/audio_buffer.h"
#include "tools/synth/sound_def.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::synth {

// A finished sound: 16-bit interleaved samples at kSampleRate, as written to its WAV file.
struct RenderedSound {
    std::string name;
    SoundGroup group = SoundGroup::OneShot;
    int channels = 1;
    std::vector<std::int16_t> samples;

    [[nodiscard]] std::size_t Frames() const {
        return samples.size() / static_cast<std::size_t>(channels);
    }
    [[nodiscard]] double Seconds() const {
        return static_cast<double>(Frames()) / static_cast<double>(kSampleRate);
    }
    // Back to floating point in [-1, 1), for measuring.
    [[nodiscard]] AudioBuffer ToBuffer() const;
};

}  // namespace lumora::synth
