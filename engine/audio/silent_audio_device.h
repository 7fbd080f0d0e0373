#pragma once

#include "engine/audio/audio_device.h"

#include <vector>

namespace engine {

// Plays nothing and keeps time: a one-shot counts as playing until its clip's length has passed
// on the installed clock, a loop until it is stopped.
class SilentAudioDevice final : public AudioDevice {
public:
    SilentAudioDevice() = default;

    [[nodiscard]] bool IsSilent() const override { return true; }
    [[nodiscard]] AudioClipPtr LoadClip(std::string_view name,
                                        std::span<const std::byte> bytes) override;

private:
    PlaybackId Start(const AudioClipPtr& clip, bool loop, float gain) override;
    void Stop(PlaybackId id) override;
    [[nodiscard]] const Playback* Find(PlaybackId id) override;
    void SetGain(PlaybackId, float) override {}
    void OnPause(bool) override {}

    std::vector<Playback> m_playing;
};

}  // namespace engine
