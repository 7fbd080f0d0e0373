/*
 * Ties a voice to its component's life: enabling may start it, disabling or destroying stops it.
 */
#include "engine/audio/audio_source.h"

#include "engine/log/log.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), m_playOnAwake(other.m_playOnAwake) {
    // The new voice has no playback yet, so these setters only store values.
    m_voice.SetClip(other.Clip());
    m_voice.SetLoop(other.Loop());
    m_voice.SetVolume(other.Volume());
    m_voice.SetMute(other.Mute());
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on \"{}\"", Name());
        return;
    }
    m_voice.Play();
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) {
        // Goes straight to the voice, past the check in Play.
        m_voice.Play();
    }
}

void AudioSource::OnDisable() {
    m_voice.Stop();
}

void AudioSource::OnDestroy() {
    m_voice.Stop();
}

}  // namespace engine
