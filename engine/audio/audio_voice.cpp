/*
 * Holds the settings of one sound and the id of its current playback, with 0 for none. Calls go to
 * the device installed at that moment, which looks the id up; a clip that has run out keeps its id
 * here until the next Stop or Play.
 */
#include "engine/audio/audio_voice.h"

#include "engine/audio/audio_device.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioVoice::~AudioVoice() {
    Stop();
}

// The source gives up its id, so its destructor cannot stop the sound that now belongs here.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : m_clip(std::move(other.m_clip)),
      m_loop(other.m_loop),
      m_volume(other.m_volume),
      m_mute(other.m_mute),
      m_playback(std::exchange(other.m_playback, 0)) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        // Without this the old id would be overwritten, and a looping sound could no longer be
        // stopped through its voice.
        Stop();
        m_clip = std::move(other.m_clip);
        m_loop = other.m_loop;
        m_volume = other.m_volume;
        m_mute = other.m_mute;
        m_playback = std::exchange(other.m_playback, 0);
    }
    return *this;
}

void AudioVoice::SetClip(AudioClipPtr clip) {
    if (clip != m_clip) {
        Stop();
        m_clip = std::move(clip);
    }
}

void AudioVoice::Play() {
    Stop();
    if (m_clip) {
        m_playback = AudioDevice::Installed().Start(m_clip, m_loop, Gain());
    }
}

void AudioVoice::Stop() {
    if (m_playback != 0) {
        AudioDevice::Installed().Stop(std::exchange(m_playback, 0));
    }
}

bool AudioVoice::IsPlaying() const {
    // A nonzero id is not enough, as a one-shot may have ended since.
    return m_playback != 0 && AudioDevice::Installed().Find(m_playback) != nullptr;
}

double AudioVoice::Time() const {
    if (m_playback == 0) {
        return 0;
    }
    AudioDevice& device = AudioDevice::Installed();
    const AudioDevice::Playback* playback = device.Find(m_playback);
    return playback != nullptr ? device.Position(*playback) : 0;
}

void AudioVoice::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_playback != 0) {
        AudioDevice::Installed().SetGain(m_playback, Gain());
    }
}

void AudioVoice::SetMute(bool mute) {
    // m_volume is left alone, so unmuting brings the earlier volume back.
    m_mute = mute;
    if (m_playback != 0) {
        AudioDevice::Installed().SetGain(m_playback, Gain());
    }
}

}  // namespace engine
