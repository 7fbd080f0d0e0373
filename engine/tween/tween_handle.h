#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <functional>
#include <memory>

namespace engine {

// A caller's hold on a tween, for its settings (chained: each returns the handle) and for
// stopping it. It does not keep the tween alive: once the tween has finished or been killed,
// settings are ignored and IsActive() is false. An empty handle (a tween that could not start)
// behaves the same.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}

    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // True: the tween runs on real time and goes on while the game's time scale is 0.
    TweenHandle SetUpdate(bool unscaled) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;

    // See Tween::Kill.
    void Kill(bool complete = false) const;
    [[nodiscard]] bool IsActive() const;

private:
    std::weak_ptr<Tween> m_tween;
};

}  // namespace engine
