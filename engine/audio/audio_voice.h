#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>

namespace engine {

// A source of sound on the installed device: a clip played once or looping, with its own volume
// and mute. It owns what it plays: stopping, replaying or destroying the voice stops its sound
// and nothing else.
class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // A new clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    [[nodiscard]] const AudioClipPtr& Clip() const { return m_clip; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    [[nodiscard]] bool Loop() const { return m_loop; }

    // Plays the clip from its start (restarting it if it plays); nothing without a clip.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    // Seconds into the clip; 0 when not playing.
    [[nodiscard]] double Time() const;

    // 0 (silent) to 1 (full); values outside are clamped.
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return m_volume; }
    void SetMute(bool mute);
    [[nodiscard]] bool Mute() const { return m_mute; }

private:
    [[nodiscard]] float Gain() const { return m_mute ? 0.0f : m_volume; }

    AudioClipPtr m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    std::uint64_t m_playback = 0;
};

}  // namespace engine
