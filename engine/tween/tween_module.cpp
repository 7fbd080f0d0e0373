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

template <class Match>
int TweenModule::KillWhere(Match match, bool complete) {
    ++m_walks;
    int killed = 0;
    std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = m_tweens[i];
        if (tween->IsActive() && match(*tween)) {
            ++killed;
            tween->Kill(complete);
        }
    }
    --m_walks;
    Compact();
    return killed;
}

int TweenModule::Kill(ObjectId target, bool complete) {
    return KillWhere([target](const Tween& tween) { return tween.TargetId() == target; }, complete);
}

int TweenModule::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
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
        std::erase_if(m_tweens, [](const auto& tween) { return !tween->IsActive(); });
    }
}

}  // namespace engine
