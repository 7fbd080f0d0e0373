#pragma once

#include "engine/core/ref.h"
#include "engine/tween/ease.h"

#include <functional>

namespace engine {

// How a tween with several loops starts each one: from its start value again, or by playing the
// last one backwards.
enum class LoopType { Restart, Yoyo };

// One animation of one target object: a delay, then `loops` plays of `duration` seconds on the
// tween's own clock (game time, or real time when unscaled). The start values are read from the
// target when the delay is over. Subclasses say what a position along a play does to the target.
//
// The target is looked up on every tick; once it is destroyed the tween stops without running a
// callback. Callbacks may start and kill tweens, this one included.
class Tween {
public:
    Tween(Ref<Object> target, float duration);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Counts before the first play only; a delay set once the tween has begun is ignored.
    void SetDelay(float seconds);
    void SetEase(Ease ease);
    // -1 (or any negative count) loops without end; 0 plays once, like 1.
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool unscaled) { m_unscaled = unscaled; }
    // Runs after the final value is set; never for an endless tween.
    void SetOnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); }
    // Runs after every tick that set a value.
    void SetOnUpdate(std::function<void()> callback) { m_onUpdate = std::move(callback); }

    [[nodiscard]] bool IsActive() const { return !m_done; }
    [[nodiscard]] bool IsUnscaled() const { return m_unscaled; }
    [[nodiscard]] ObjectId TargetId() const { return m_target.GetId(); }

    // One tick of `seconds` on the tween's clock. A tick of no time changes nothing, so a paused
    // game holds its scaled tweens (zero-length ones too) where they are.
    void Advance(float seconds);
    // Stops the tween. With `complete`, a finite tween whose target lives first takes its final
    // value and runs its completion, here and now; an endless one just stops.
    void Kill(bool complete);

protected:
    [[nodiscard]] Ease GetEase() const { return m_ease; }
    // Reads the start values from the target, once, when the delay is over.
    virtual void Begin(Object& target) = 0;
    // Sets the target to `position` along a play: 0 is the start value, 1 the end value (a
    // yoyo's backward plays run from 1 to 0). Easing is the subclass's to apply.
    virtual void Apply(Object& target, float position) = 0;

private:
    [[nodiscard]] float FinalPosition() const;
    void Complete();
    void Stop();

    Ref<Object> m_target;
    float m_duration;
    float m_delay = 0;
    Ease m_ease = kDefaultEase;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_begun = false;
    bool m_done = false;
    // Seconds since the delay ended (before that, since the tween was made).
    double m_elapsed = 0;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
};

}  // namespace engine
