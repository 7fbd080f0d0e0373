#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/value_tween.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Starting and killing tweens on the current engine's TweenModule. Every tween starts with the
// default ease (OutQuad), no delay, one play, on game time; chain settings on the handle:
//   Tweens::Move(t, {0, 1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Guard(this, [this] {..}));
// A tween of no duration takes its end value on its first tick with time (never inside the call
// that starts it, so its settings and callbacks are in place by then). Without a TweenModule the
// start is logged as an error and the handle is empty.
class Tweens {
public:
    Tweens() = delete;

    template <std::derived_from<Object> T, class V>
    using Getter = std::type_identity_t<std::function<V(T&)>>;
    template <std::derived_from<Object> T, class V>
    using Setter = std::type_identity_t<std::function<void(T&, V)>>;

    // Any float, Vector2, Vector3, Color or Quaternion of `target`, through a getter and a setter
    // handed the live target (member functions fit: &SpriteRenderer::GetColor).
    template <std::derived_from<Object> T, class V>
    static TweenHandle To(T& target, Getter<T, V> get, Setter<T, V> set, V end, float duration) {
        return Start(std::make_shared<ValueTween<T, V>>(target, std::move(get), std::move(set), end,
                                                        duration));
    }
    template <std::derived_from<Object> T>
    static TweenHandle ColorTo(T& target, Getter<T, Color> get, Setter<T, Color> set, Color end,
                               float duration) {
        return To<T, Color>(target, std::move(get), std::move(set), end, duration);
    }
    // The colour's alpha only: red, green and blue are read back on every tick, so whatever else
    // changes them meanwhile stays.
    template <std::derived_from<Object> T>
    static TweenHandle Fade(T& target, Getter<T, Color> get, Setter<T, Color> set, float alpha,
                            float duration) {
        return To<T, float>(
            target, [get](T& t) { return get(t).a; },
            [get, set](T& t, float a) { set(t, get(t).WithAlpha(a)); }, alpha, duration);
    }
    // A rectangle's anchored position, through the UI's getter and setter.
    template <std::derived_from<Object> T>
    static TweenHandle AnchoredMove(T& target, Getter<T, Vector2> get, Setter<T, Vector2> set,
                                    Vector2 end, float duration) {
        return To<T, Vector2>(target, std::move(get), std::move(set), end, duration);
    }

    // World position.
    static TweenHandle Move(Transform& target, Vector3 end, float duration);
    static TweenHandle LocalMove(Transform& target, Vector3 end, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& target, Vector3 end, float duration);
    static TweenHandle Scale(Transform& target, float end, float duration);
    // See PunchScaleTween.
    static TweenHandle PunchScale(Transform& target, Vector3 punch, float duration,
                                  int vibrato = 10, float elasticity = 1);
    // About `axis` of the target's own frame ({0, 0, 1} turns a 2D sprite), added to its
    // rotation; past 360 degrees too. A zero axis is logged as an error and starts nothing.
    static TweenHandle RotateBy(Transform& target, Vector3 axis, float degrees, float duration);
    // To a world (or local) rotation given as Euler angles in degrees, along the shorter arc.
    static TweenHandle RotateTo(Transform& target, Vector3 eulerDegrees, float duration);
    static TweenHandle LocalRotateTo(Transform& target, Vector3 eulerDegrees, float duration);

    // Kills every tween whose target is `target` (tweens of its children or components are not
    // touched); returns how many. See Tween::Kill for `complete`.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);

    // Hands a tween to the current TweenModule.
    static TweenHandle Start(std::shared_ptr<Tween> tween);
};

}  // namespace engine
