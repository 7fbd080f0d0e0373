/*
 * Keeps account of sounds without playing them: a clip is reduced to its measured length, and a
 * playback to an entry stamped with its start time. Start clears out the entries that have run out
 * before it adds one, while Find only hides them.
 */
#include "engine/audio/silent_audio_device.h"

#include "engine/audio/audio_length.h"

#include <algorithm>
#include <string>

namespace engine {

AudioClipPtr SilentAudioDevice::LoadClip(std::string_view name, std::span<const std::byte> bytes) {
    std::string error;
    const auto length = MeasureAudioLength(bytes, error);
    if (!length) {
        LogBadClip(name, error);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::string(name), *length);
}

AudioDevice::PlaybackId SilentAudioDevice::Start(const AudioClipPtr& clip, bool loop, float) {
    if (!clip || clip->Length() <= 0) {
        return 0;
    }
    std::erase_if(m_playing, [this](const Playback& p) { return HasRunOut(p); });
    const PlaybackId id = NextId();
    m_playing.push_back(Playback{id, clip, loop, Now()});
    return id;
}

void SilentAudioDevice::Stop(PlaybackId id) {
    std::erase_if(m_playing, [id](const Playback& p) { return p.id == id; });
}

const AudioDevice::Playback* SilentAudioDevice::Find(PlaybackId id) {
    const auto it = std::find_if(m_playing.begin(), m_playing.end(),
                                 [id](const Playback& p) { return p.id == id; });
    if (it == m_playing.end() || HasRunOut(*it)) {
        return nullptr;
    }
    // Points into m_playing, so it holds only until the next Start or Stop changes the vector.
    return &*it;
}

}  // namespace engine
