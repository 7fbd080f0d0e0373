/*
 * Keeps the one installed device in a static slot and gives its backends a common time line. Open,
 * OpenSilent and Close replace the slot's content, which destroys the old device, so a reference
 * from Installed must not be kept across them. Playback positions are worked out from clock times,
 * not asked from the backend.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/mixer_audio_device.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/log/log.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}

}  // namespace

AudioDevice& AudioDevice::Installed() {
    return *Slot();
}

AudioDevice& AudioDevice::Open() {
    // The mixer opens once per process, so the old device closes before the new one opens.
    Slot() = std::make_unique<SilentAudioDevice>();
    std::string error;
    auto mixer = MixerAudioDevice::Create(error);
    if (!mixer) {
        Log::Warning("Audio device unavailable ({}); sound stays silent", error);
        return Installed();
    }
    Slot() = std::move(mixer);
    return Installed();
}

AudioDevice& AudioDevice::OpenSilent() {
    Slot() = std::make_unique<SilentAudioDevice>();
    return Installed();
}

void AudioDevice::Close() {
    OpenSilent();
}

void AudioDevice::Pause(bool paused) {
    if (paused == m_paused) {
        return;
    }
    const double now = Clock::Installed().Now();
    if (paused) {
        m_pausedAt = now;
    } else {
        // With a first pause at clock 10 and a resume at 14, m_pausedFor becomes 4, so Now reads
        // 10 during the pause and 11 at clock 15.
        m_pausedFor += now - m_pausedAt;
    }
    m_paused = paused;
    OnPause(paused);
}

double AudioDevice::Now() const {
    return (m_paused ? m_pausedAt : Clock::Installed().Now()) - m_pausedFor;
}

// The counter is shared by all devices and starts at 1: 0 stays free for nothing playing, and an
// id from a replaced device matches no playback on its successor.
AudioDevice::PlaybackId AudioDevice::NextId() {
    static PlaybackId last = 0;
    return ++last;
}

double AudioDevice::Position(const Playback& playback) const {
    const double elapsed = std::max(0.0, Now() - playback.startedAt);
    const double length = playback.clip->Length();
    if (playback.loop) {
        // A 2 second loop started 5 seconds ago is at 1; fmod by a zero length would give NaN.
        return length > 0 ? std::fmod(elapsed, length) : 0;
    }
    return std::min(elapsed, length);
}

bool AudioDevice::HasRunOut(const Playback& playback) const {
    return !playback.loop && Now() - playback.startedAt >= playback.clip->Length();
}

void AudioDevice::LogBadClip(std::string_view name, std::string_view reason) {
    Log::Error("Audio clip \"{}\" could not be loaded: {}", name, reason);
}

}  // namespace engine
