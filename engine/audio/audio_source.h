#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/behaviour.h"

namespace engine {

// A sound played from a game object: a clip once or looping, with its own volume and mute.
// It plays only while enabled and active in a scene, and stops when it is disabled, its object is
// deactivated, or it is destroyed.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // Copies the settings (clip, loop, volume, mute, play on awake); the copy is silent.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override = default;

    // A new clip stops the one playing.
    void SetClip(AudioClipPtr clip) { m_voice.SetClip(std::move(clip)); }
    [[nodiscard]] const AudioClipPtr& Clip() const { return m_voice.Clip(); }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_voice.SetLoop(loop); }
    [[nodiscard]] bool Loop() const { return m_voice.Loop(); }
    // 0 (silent) to 1 (full); values outside are clamped.
    void SetVolume(float volume) { m_voice.SetVolume(volume); }
    [[nodiscard]] float Volume() const { return m_voice.Volume(); }
    void SetMute(bool mute) { m_voice.SetMute(mute); }
    [[nodiscard]] bool Mute() const { return m_voice.Mute(); }
    // When set, the clip starts each time the source becomes enabled and active. Off unless set.
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }
    [[nodiscard]] bool PlayOnAwake() const { return m_playOnAwake; }

    // Plays the clip from its start, restarting it if it plays. Nothing without a clip; a
    // source that is not enabled and active in a scene logs a warning and stays silent.
    void Play();
    void Stop() { m_voice.Stop(); }
    [[nodiscard]] bool IsPlaying() const { return m_voice.IsPlaying(); }
    // Seconds into the clip; 0 when not playing.
    [[nodiscard]] double Time() const { return m_voice.Time(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioVoice m_voice;
    bool m_playOnAwake = false;
};

}  // namespace engine
