#include "engine/audio/mixer_audio_device.h"

#include "engine/audio/audio_length.h"
#include "engine/log/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkBytes = 1024;
// Far beyond what the game plays at once; a runaway loop that never stops its sounds ends here
// instead of mixing without bound.
constexpr int kMaxChannels = 256;

// Written on the main thread while the mixer's callback is unset; read in the callback, which
// the mixer runs under its audio lock.
MixerAudioDevice* g_device = nullptr;

// `gain` is a voice's, already within 0..1.
int ToMixerVolume(float gain) {
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

double DecodedLength(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || frameBytes <= 0) {
        return 0;
    }
    const Uint32 frames = chunk.alen / static_cast<Uint32>(frameBytes);
    return static_cast<double>(frames) / frequency;
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Create(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkBytes) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer marks a paused channel with the tick count, so a pause in SDL's first
    // millisecond would not hold.
    if (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    // The constructor is private; make_unique cannot reach it.
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());  // NOLINT
    return device;
}

MixerAudioDevice::MixerAudioDevice()
    : m_channels(static_cast<std::size_t>(Mix_AllocateChannels(-1))) {
    g_device = this;
    Mix_ChannelFinished(&MixerAudioDevice::OnChannelFinished);
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_ChannelFinished(nullptr);
    g_device = nullptr;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::OnChannelFinished(int channel) {
    if (g_device == nullptr) {
        return;
    }
    const std::lock_guard lock(g_device->m_finishedMutex);
    g_device->m_finished.push_back(channel);
}

void MixerAudioDevice::TakeFinished() {
    std::vector<int> finished;
    {
        const std::lock_guard lock(m_finishedMutex);
        finished.swap(m_finished);
    }
    // A channel is handed out again only after its report is taken here, so each report
    // belongs to the playback that owns the channel now.
    for (const int channel : finished) {
        if (channel >= 0 && static_cast<std::size_t>(channel) < m_channels.size()) {
            m_channels[static_cast<std::size_t>(channel)] = Playback{};
        }
    }
}

AudioClipPtr MixerAudioDevice::LoadClip(std::string_view name, std::span<const std::byte> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        LogBadClip(name, bytes.empty() ? "no bytes" : "too large");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    AudioClip::Chunk chunk(Mix_LoadWAV_RW(source, 1));
    if (!chunk) {
        LogBadClip(name, Mix_GetError());
        return nullptr;
    }
    // The headers' length is the one the silent backend uses too; resampling to the device's
    // rate may round the decoded one.
    std::string error;
    const auto measured = MeasureAudioLength(bytes, error);
    const double length = measured ? *measured : DecodedLength(*chunk);
    return std::make_shared<const AudioClip>(std::string(name), length, std::move(chunk));
}

int MixerAudioDevice::FreeChannel() {
    for (std::size_t channel = 0; channel < m_channels.size(); ++channel) {
        if (m_channels[channel].id == 0) {
            return static_cast<int>(channel);
        }
    }
    const int count = static_cast<int>(m_channels.size());
    if (count >= kMaxChannels) {
        return -1;
    }
    const int grown = Mix_AllocateChannels(count == 0 ? 8 : std::min(count * 2, kMaxChannels));
    m_channels.resize(static_cast<std::size_t>(grown));
    return grown > count ? count : -1;
}

AudioDevice::PlaybackId MixerAudioDevice::Start(const AudioClipPtr& clip, bool loop, float gain) {
    if (!clip || clip->Length() <= 0) {
        return 0;
    }
    if (!clip->m_chunk) {
        LogBadClip(clip->Name(), "loaded without a sound card");
        return 0;
    }
    TakeFinished();
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Error("No free audio channel for \"{}\"", clip->Name());
        return 0;
    }
    Mix_Volume(channel, ToMixerVolume(gain));
    if (Mix_PlayChannel(channel, clip->m_chunk.get(), loop ? -1 : 0) < 0) {
        Log::Error("Audio clip \"{}\" could not play: {}", clip->Name(), Mix_GetError());
        return 0;
    }
    if (IsPaused()) {
        Mix_Pause(channel);
    }
    const PlaybackId id = NextId();
    m_channels[static_cast<std::size_t>(channel)] = Playback{id, clip, loop, Now()};
    return id;
}

int MixerAudioDevice::ChannelOf(PlaybackId id) {
    TakeFinished();
    for (std::size_t channel = 0; channel < m_channels.size(); ++channel) {
        if (id != 0 && m_channels[channel].id == id) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

void MixerAudioDevice::Stop(PlaybackId id) {
    const int channel = ChannelOf(id);
    if (channel < 0) {
        return;
    }
    // The halt reports itself through the finished callback at once; taking that report now
    // keeps it from freeing the channel's next owner.
    Mix_HaltChannel(channel);
    TakeFinished();
    m_channels[static_cast<std::size_t>(channel)] = Playback{};
}

const AudioDevice::Playback* MixerAudioDevice::Find(PlaybackId id) {
    const int channel = ChannelOf(id);
    return channel < 0 ? nullptr : &m_channels[static_cast<std::size_t>(channel)];
}

void MixerAudioDevice::SetGain(PlaybackId id, float gain) {
    const int channel = ChannelOf(id);
    if (channel >= 0) {
        Mix_Volume(channel, ToMixerVolume(gain));
    }
}

void MixerAudioDevice::OnPause(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine
