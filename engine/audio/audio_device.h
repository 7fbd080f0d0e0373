#pragma once

#include "engine/audio/audio_clip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace engine {

// The sound output: the SDL2_mixer device when a sound card opens, else a silent backend that
// keeps the same timings, so the game cannot tell them apart. One device is installed at a time;
// until a run opens one, the installed device is silent.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    [[nodiscard]] static AudioDevice& Installed();
    // Opens the sound card at 44.1 kHz stereo; when none opens, logs one line and installs the
    // silent backend instead. Replaces (and closes) the installed device.
    static AudioDevice& Open();
    // For headless runs: installs the silent backend without touching SDL's audio.
    static AudioDevice& OpenSilent();
    // Closes the installed device (call before SDL_Quit); the silent backend takes over.
    static void Close();

    [[nodiscard]] virtual bool IsSilent() const = 0;

    // Follows the application's pause: playing sounds hold still and keep counting as playing.
    void Pause(bool paused);
    [[nodiscard]] bool IsPaused() const { return m_paused; }

    // Decodes a WAV or Ogg clip from bytes (an asset container's). Bad bytes log an error and
    // answer null.
    [[nodiscard]] virtual AudioClipPtr LoadClip(std::string_view name,
                                                std::span<const std::byte> bytes) = 0;

protected:
    using PlaybackId = std::uint64_t;

    // One play of a clip, on the device's own time line.
    struct Playback {
        PlaybackId id = 0;
        AudioClipPtr clip;
        bool loop = false;
        double startedAt = 0;
    };

    AudioDevice() = default;

    // Seconds on the installed clock, standing still while the device is paused.
    [[nodiscard]] double Now() const;
    [[nodiscard]] static PlaybackId NextId();
    // Seconds into the clip that `playback` has reached by now.
    [[nodiscard]] double Position(const Playback& playback) const;
    // Whether a one-shot has run its clip's length by now; loops never have.
    [[nodiscard]] bool HasRunOut(const Playback& playback) const;
    static void LogBadClip(std::string_view name, std::string_view reason);

private:
    friend class AudioVoice;

    // Answers 0 when nothing plays (an empty clip, or no channel).
    virtual PlaybackId Start(const AudioClipPtr& clip, bool loop, float gain) = 0;
    virtual void Stop(PlaybackId id) = 0;
    [[nodiscard]] virtual const Playback* Find(PlaybackId id) = 0;
    virtual void SetGain(PlaybackId id, float gain) = 0;
    virtual void OnPause(bool paused) = 0;

    bool m_paused = false;
    double m_pausedAt = 0;
    double m_pausedFor = 0;
};

}  // namespace engine
