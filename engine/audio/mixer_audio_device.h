#pragma once

#include "engine/audio/audio_device.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The SDL2_mixer device: every clip plays as a chunk on a channel of its own, and the channel
// count grows when all are busy. Each channel records the playback that owns it, so a voice whose
// sound has ended never stops the next sound given its channel.
class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the sound card, or answers null with the reason in `error`.
    [[nodiscard]] static std::unique_ptr<MixerAudioDevice> Create(std::string& error);
    ~MixerAudioDevice() override;

    [[nodiscard]] bool IsSilent() const override { return false; }
    [[nodiscard]] AudioClipPtr LoadClip(std::string_view name,
                                        std::span<const std::byte> bytes) override;

private:
    MixerAudioDevice();

    PlaybackId Start(const AudioClipPtr& clip, bool loop, float gain) override;
    void Stop(PlaybackId id) override;
    [[nodiscard]] const Playback* Find(PlaybackId id) override;
    void SetGain(PlaybackId id, float gain) override;
    void OnPause(bool paused) override;

    static void OnChannelFinished(int channel);
    // Frees the channels whose sounds the audio thread reported finished.
    void TakeFinished();
    [[nodiscard]] int ChannelOf(PlaybackId id);
    [[nodiscard]] int FreeChannel();

    // Indexed by channel; id 0 is a free channel.
    std::vector<Playback> m_channels;
    std::mutex m_finishedMutex;
    std::vector<int> m_finished;
};

}  // namespace engine
