/*
 * Plays music through one looping source and effects through a growing set of sources, both fed
 * from a pool of clips by name. A play request goes to GetClip, which answers at once from the
 * pool or later, after a load. Because the answer may come late, the play callbacks check the
 * sound setting again, and for music the requested name, before they start anything. Init builds
 * the pool, the set of sources and the scene objects; after Dispose, clip requests go unanswered
 * until Init runs again.
 */
#include "services/sound_manager.h"

#include "core/load_helper.h"
#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "player/player_data.h"
#include "services/sound_name.h"

#include <spdlog/fmt/fmt.h>

#include <cstddef>
#include <span>
#include <utility>

void CSoundManager::Init(engine::Transform* pRoot) {
    m_ClipPool.emplace();
    m_AudioSources.emplace();
    m_sMusicRequested.clear();
    auto& sound = engine::GameObject::Create("Sound", pRoot);
    // Effect sources made later hang under this object; without it ReadySourceIndex can make none.
    m_Root = sound.transform();
    auto& bgm = engine::GameObject::Create("BGM", &sound.transform());
    auto& source = bgm.AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    m_BGMSource = source;
}

void CSoundManager::Dispose() {
    m_ClipPool.reset();
    m_AudioSources.reset();
}

void CSoundManager::PlayMusic(int id) {
    if (!IsSoundOn()) {
        return;
    }
    const std::string name = Sound_Name::GetBGMName(id);
    // Noted before the load starts: if music A is still loading when B is asked for, A's answer
    // finds B here and is ignored.
    m_sMusicRequested = name;
    GetClip(name, [this, name](const engine::AudioClipPtr& clip) {
        auto* source = m_BGMSource.Get();
        // A load that finishes late loses to a music asked for (or stopped, or switched off)
        // since.
        if (!clip || !source || name != m_sMusicRequested || !IsSoundOn()) {
            return;
        }
        // The same music asked for again while it plays goes on without starting over.
        if (source->Clip() != clip || !source->IsPlaying()) {
            source->SetClip(clip);
            source->Play();
        }
    });
}

void CSoundManager::PlaySound(int id, CallbackID callback) {
    PlaySound(Sound_Name::GetSoundName(id), std::move(callback));
}

void CSoundManager::PlaySound(std::string_view soundName, CallbackID callback) {
    PlayEffect(std::string(soundName), false, callback);
}

void CSoundManager::PlaySoundLoop(int id, CallbackID callback) {
    PlayEffect(Sound_Name::GetSoundName(id), true, callback);
}

void CSoundManager::StopSound(int index) {
    // The index is the one handed to the play callback. It names a source, not a sound: once that
    // source is idle, a later effect may play on it under the same index.
    if (!IsSoundOn() || !m_AudioSources || index < 0 ||
        static_cast<std::size_t>(index) >= m_AudioSources->size()) {
        return;
    }
    if (auto* source = (*m_AudioSources)[static_cast<std::size_t>(index)].Get()) {
        source->Stop();
    }
}

void CSoundManager::StopAllSound() {
    if (!IsSoundOn() || !m_AudioSources) {
        return;
    }
    for (const auto& ref : *m_AudioSources) {
        if (auto* source = ref.Get()) {
            source->Stop();
        }
    }
}

void CSoundManager::StopAllMusic() {
    if (!IsSoundOn()) {
        return;
    }
    // With the name cleared, a music still loading no longer matches and does not start after the
    // stop.
    m_sMusicRequested.clear();
    if (auto* source = m_BGMSource.Get()) {
        source->Stop();
    }
}

engine::AudioSource* CSoundManager::GetAudioSourceReady() {
    const int index = ReadySourceIndex();
    return index < 0 ? nullptr : (*m_AudioSources)[static_cast<std::size_t>(index)].Get();
}

void CSoundManager::GetClip(const std::string& name, ClipLoaded loaded) {
    if (!m_ClipPool) {
        return;
    }
    if (auto found = m_ClipPool->find(name); found != m_ClipPool->end()) {
        // Runs inside this call, so a caller must have its state ready before it asks.
        loaded(found->second);
        return;
    }
    auto completion = [this, name, loaded = std::move(loaded)](const std::string& /*interim*/,
                                                               const LoadedObject& obj) {
        // Null here means the pool is gone, so the request is dropped. A sound that failed to load
        // still arrives, as a null clip that the callers check for.
        if (const engine::AudioClipPtr* clip = KeepClip(name, obj)) {
            loaded(*clip);
        }
    };
    LoadSound(name, engine::Guard(this, std::move(completion)));
}

void CSoundManager::LoadSound(const std::string& s, AssetCallback completion) {
    LoadHelper::LoadObject(s, fmt::format(fmt::runtime(SOUNDPATH), s), ThreadPriority::Normal,
                           std::move(completion), false, true);
}

bool CSoundManager::IsSoundOn() {
    // One setting governs effects as well as music.
    return CPlayerData::Instance().localSetting.bMusic;
}

void CSoundManager::PlayEffect(const std::string& soundName, bool bLoop,
                               const CallbackID& callback) {
    if (!IsSoundOn()) {
        return;
    }
    GetClip(soundName, [this, bLoop, callback](const engine::AudioClipPtr& clip) {
        // Checked again: the sound may have been switched off while the clip was loading.
        if (!clip || !IsSoundOn()) {
            return;
        }
        const int index = ReadySourceIndex();
        if (index < 0) {
            return;
        }
        // Not null: the index belongs to a source just checked or just created.
        auto& source = *(*m_AudioSources)[static_cast<std::size_t>(index)].Get();
        source.SetClip(clip);
        source.SetLoop(bLoop);
        source.Play();
        if (callback) {
            callback(index);
        }
    });
}

int CSoundManager::ReadySourceIndex() {
    if (!m_AudioSources) {
        return -1;
    }
    auto& sources = *m_AudioSources;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // The first idle source is reused, and a new one is added only when none is free. Entries
        // are not removed one by one, so an index stays in range until Init or Dispose.
        if (auto* source = sources[i].Get(); source && !source->IsPlaying()) {
            return static_cast<int>(i);
        }
    }
    auto* root = m_Root.Get();
    if (!root) {
        return -1;
    }
    auto& object = engine::GameObject::Create("AudioSoure", root);
    sources.emplace_back(object.AddComponent<engine::AudioSource>());
    return static_cast<int>(sources.size() - 1);
}

const engine::AudioClipPtr* CSoundManager::KeepClip(const std::string& name,
                                                    const LoadedObject& obj) {
    if (!m_ClipPool) {
        return nullptr;
    }
    // Requests made while the sound was loading share its one load: the first answer fills the
    // pool and the others take the same clip from it.
    auto [entry, added] = m_ClipPool->try_emplace(name);
    if (added) {
        // A failed conversion is kept as a null clip, so later requests for the name get null
        // without another load.
        entry->second = ToClip(name, obj);
    }
    return &entry->second;
}

engine::AudioClipPtr CSoundManager::ToClip(const std::string& name, const LoadedObject& obj) {
    if (!obj) {
        return nullptr;
    }
    const auto* bytes = obj->Audio();
    if (!bytes) {
        engine::Log::Error("Sound {} is not an audio clip", name);
        return nullptr;
    }
    return engine::AudioDevice::Installed().LoadClip(name, std::as_bytes(std::span(*bytes)));
}
