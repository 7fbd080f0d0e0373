#pragma once

#include "core/resource_info.h"
#include "core/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/event/guard.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The game's music and sound effects. Sounds load on first use, once each, and stay for the run;
// effects play on a pool of sources that grows to the most effects ever heard at once. The player
// data's music switch turns everything on and off: while it is off, every play and stop does
// nothing, so switching off means stopping first. Main thread only.
class CSoundManager : public Singleton<CSoundManager>, public engine::Guarded {
public:
    // Receives the index of the source that plays an effect, for StopSound.
    using CallbackID = std::function<void(int)>;
    // Receives a sound's clip; null for a sound that could not be loaded.
    using ClipLoaded = std::function<void(const engine::AudioClipPtr&)>;

    // The asset container of a sound, {0} being its name.
    static constexpr std::string_view SOUNDPATH = "resources/sound/{0}.x";

    // Creates the empty pools, "Sound" under `pRoot` (the root object) and under it "BGM" with
    // the looping music source.
    void Init(engine::Transform* pRoot);
    // Clears and drops the clips and the effect sources: until the next Init no effect plays or
    // stops and no music starts.
    void Dispose();

    // Plays music `id` looping on the music source; the music already playing is never
    // restarted, and a music that cannot be loaded leaves the current one as it is.
    void PlayMusic(int id);
    // Plays effect `id` (or the effect by name) once; `callback` gets the source's index once it
    // plays, which is only after the sound has loaded. A sound that cannot be loaded plays
    // nothing and calls nothing.
    void PlaySound(int id, CallbackID callback = nullptr);
    void PlaySound(std::string_view soundName, CallbackID callback = nullptr);
    // Plays effect `id` looping; `callback` gets the index to stop it with.
    void PlaySoundLoop(int id, CallbackID callback);
    // Stops the effect source with that index; an index without a source is ignored.
    void StopSound(int index);
    void StopAllSound();
    void StopAllMusic();

    // The first effect source that is not playing, or a new one, "AudioSoure" under "Sound".
    // Null before Init, after Dispose, or once "Sound" is gone; for the current call only.
    [[nodiscard]] engine::AudioSource* GetAudioSourceReady();
    // Hands `loaded` the clip of `name`: at once when it is in the pool, else once it loads.
    void GetClip(const std::string& name, ClipLoaded loaded);
    // Asks the loader for the container of sound `s`, kept in memory.
    void LoadSound(const std::string& s, AssetCallback completion);

private:
    [[nodiscard]] static bool IsSoundOn();
    void PlayEffect(const std::string& soundName, bool bLoop, const CallbackID& callback);
    // The index of GetAudioSourceReady's source, or -1.
    [[nodiscard]] int ReadySourceIndex();
    // Pools the clip of a finished load, unless the pool has one already; null after Dispose.
    [[nodiscard]] const engine::AudioClipPtr* KeepClip(const std::string& name,
                                                       const LoadedObject& obj);
    [[nodiscard]] static engine::AudioClipPtr ToClip(const std::string& name,
                                                     const LoadedObject& obj);

    std::optional<std::unordered_map<std::string, engine::AudioClipPtr>> m_ClipPool;
    std::optional<std::vector<engine::Ref<engine::AudioSource>>> m_AudioSources;
    engine::Ref<engine::Transform> m_Root;
    engine::Ref<engine::AudioSource> m_BGMSource;
    // The music asked for last, so a music that finishes loading late never replaces it; empty
    // once the music is stopped.
    std::string m_sMusicRequested;
};
