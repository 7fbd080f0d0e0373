#pragma once

#include <cstddef>
#include <vector>

namespace lumora::synth {

inline constexpr int kSampleRate = 44100;

// Interleaved floating-point frames: the working format between the voices and the WAV file.
class AudioBuffer {
public:
    AudioBuffer(int channels, std::size_t frames)
        : m_channels(channels), m_samples(static_cast<std::size_t>(channels) * frames, 0.0) {}

    [[nodiscard]] int Channels() const { return m_channels; }
    [[nodiscard]] std::size_t Frames() const {
        return m_samples.size() / static_cast<std::size_t>(m_channels);
    }
    [[nodiscard]] double Seconds() const {
        return static_cast<double>(Frames()) / static_cast<double>(kSampleRate);
    }

    double& At(std::size_t frame, int channel) {
        return m_samples[frame * static_cast<std::size_t>(m_channels) +
                         static_cast<std::size_t>(channel)];
    }
    [[nodiscard]] double At(std::size_t frame, int channel) const {
        return m_samples[frame * static_cast<std::size_t>(m_channels) +
                         static_cast<std::size_t>(channel)];
    }

    std::vector<double>& Samples() { return m_samples; }
    [[nodiscard]] const std::vector<double>& Samples() const { return m_samples; }

    // Grows with silence or cuts the end.
    void Resize(std::size_t frames) {
        m_samples.resize(static_cast<std::size_t>(m_channels) * frames, 0.0);
    }

private:
    int m_channels;
    std::vector<double> m_samples;
};

// Seconds to whole frames, rounded to the nearest frame; negative times give frame 0.
inline std::size_t ToFrames(double seconds) {
    return seconds <= 0.0
               ? 0
               : static_cast<std::size_t>(seconds * static_cast<double>(kSampleRate) + 0.5);
}

}  // namespace lumora::synth
