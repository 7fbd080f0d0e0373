/*
 * Forwards each setting to the tween behind a weak pointer, which is locked for the length of the
 * call so that the tween cannot be destroyed halfway through it. When the tween is gone the call
 * is skipped and the handle still returned, so a chain needs no check in between.
 */
#include "engine/tween/tween_handle.h"

namespace engine {

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto tween = m_tween.lock()) {
        tween->SetDelay(seconds);
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto tween = m_tween.lock()) {
        tween->SetEase(ease);
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (auto tween = m_tween.lock()) {
        tween->SetLoops(count, type);
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    if (auto tween = m_tween.lock()) {
        tween->SetUnscaled(unscaled);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    // A finished tween can still be held by the module during a walk; this check keeps it from
    // storing a new callback after its old ones were cleared.
    if (auto tween = m_tween.lock(); tween && tween->IsActive()) {
        tween->SetOnComplete(std::move(callback));
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (auto tween = m_tween.lock(); tween && tween->IsActive()) {
        tween->SetOnUpdate(std::move(callback));
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (auto tween = m_tween.lock()) {
        tween->Kill(complete);
    }
}

bool TweenHandle::IsActive() const {
    auto tween = m_tween.lock();
    return tween && tween->IsActive();
}

}  // namespace engine
