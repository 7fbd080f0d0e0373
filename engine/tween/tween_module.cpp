#include "engine/tween/tween_module.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

TweenModule* TweenModule::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<TweenModule>() : nullptr;
}

TweenHandle TweenModule::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle(tween);
    m_byTarget[tween->TargetId()].push_back(tween);
    m_tweens.push_back(std::move(tween));
    return handle;
}

void TweenModule::Advance(float scaledSeconds, float unscaledSeconds) {
    ++m_walks;
    std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by value: the vector may grow under a callback.
        std::shared_ptr<Tween> tween = m_tweens[i];
        tween->Advance(tween->IsUnscaled() ? unscaledSeconds : scaledSeconds);
    }
    --m_walks;
    Compact();
}

int TweenModule::KillEach(std::vector<std::shared_ptr<Tween>>& tweens, bool complete) {
    ++m_walks;
    int killed = 0;
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens[i]->IsActive()) {
            continue;
        }
        // Held by value: a completion may add tweens and move the vector's storage.
        std::shared_ptr<Tween> tween = tweens[i];
        ++killed;
        tween->Kill(complete);
    }
    --m_walks;
    if (killed > 0) {
        Compact();
    }
    return killed;
}

int TweenModule::Kill(ObjectId target, bool complete) {
    auto found = m_byTarget.find(target);
    // The target's list stays where it is while callbacks add tweens (map nodes do not move),
    // and nothing is dropped from it before the walk ends.
    return found == m_byTarget.end() ? 0 : KillEach(found->second, complete);
}

int TweenModule::KillAll(bool complete) {
    return KillEach(m_tweens, complete);
}

int TweenModule::ActiveCount() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                          [](const auto& tween) { return tween->IsActive(); }));
}

void TweenModule::OnAfterRoutines() {
    Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenModule::OnShutdown() {
    KillAll(false);
}

void TweenModule::Compact() {
    if (m_walks == 0) {
        std::erase_if(m_tweens, [this](const auto& tween) {
            if (tween->IsActive()) {
                return false;
            }
            Forget(*tween);
            return true;
        });
    }
}

void TweenModule::Forget(const Tween& tween) {
    auto found = m_byTarget.find(tween.TargetId());
    if (found == m_byTarget.end()) {
        return;
    }
    std::erase_if(found->second, [&tween](const auto& held) { return held.get() == &tween; });
    if (found->second.empty()) {
        m_byTarget.erase(found);
    }
}

}  // namespace engine
