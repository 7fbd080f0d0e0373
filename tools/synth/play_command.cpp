// lumora-synth play: renders one sound in memory and plays it through the engine's audio layer,
// so a sound can be heard exactly as the game's mixer will play it, seams of loops included.
#include "tools/synth/play_command.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_voice.h"
#include "engine/log/log.h"
#include "engine/time/clock.h"
#include "tools/synth/catalogue.h"
#include "tools/synth/sound_renderer.h"
#include "tools/synth/wav_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace lumora::synth {
namespace {

// Short enough that a one-shot's end is heard without a noticeable pause after it.
constexpr double kPollSeconds = 0.02;

// Plays the clip `plays` times (a loop) or once and returns when it has been heard.
void PlayClip(const engine::AudioClipPtr& clip, bool looping, int plays) {
    engine::AudioVoice voice;
    voice.SetClip(clip);
    voice.SetLoop(looping);
    voice.Play();
    engine::Clock& clock = engine::Clock::Installed();
    if (looping) {
        clock.Sleep(plays * clip->Length());
        return;
    }
    // The device reports the end, so the mixer's buffered tail is heard too.
    while (voice.IsPlaying()) {
        clock.Sleep(kPollSeconds);
    }
}

// Opens the device, plays and closes it again; the clip's samples go before the mixer closes.
int PlayRendered(const SoundDef& def, const std::vector<std::uint8_t>& wav, int loops) {
    engine::AudioDevice& device = engine::AudioDevice::Open();
    engine::AudioClipPtr clip =
        device.LoadClip(def.name, std::as_bytes(std::span(wav.data(), wav.size())));
    if (!clip) {
        engine::AudioDevice::Close();
        return 1;
    }
    const bool looping = IsLooping(def.group);
    const int plays = looping ? loops : 1;
    std::printf("Playing %s (%s, %.2f s)", def.name.c_str(),
                std::string(GroupName(def.group)).c_str(), clip->Length());
    if (looping) {
        std::printf(", %d %s", plays, plays == 1 ? "time" : "times");
    }
    std::printf("\n");
    if (device.IsSilent()) {
        std::printf("No sound device: staying silent for %.2f s\n", plays * clip->Length());
    }
    std::fflush(stdout);

    PlayClip(clip, looping, plays);
    clip.reset();
    engine::AudioDevice::Close();
    return 0;
}

}  // namespace

int PlayCommand(const std::string& name, int loops) {
    const SoundDef* def = FindSound(name);
    if (def == nullptr) {
        engine::Log::Error("No sound is named \"{}\" (lumora-synth list names them all)", name);
        return 1;
    }
    const auto sound = RenderSound(*def);
    if (!sound) {
        return 1;
    }
    return PlayRendered(*def, EncodeWav(*sound), loops);
}

}  // namespace lumora::synth
