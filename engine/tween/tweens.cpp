/*
 * Builds tweens and hands them to the current engine's module. Plain values go through To with a
 * getter and setter pair, while punches and relative turns have tween classes of their own; both
 * ways end in Start, which looks the module up on each call. Nothing is animated here: a tween
 * first touches its target when the module advances it.
 */
#include "engine/tween/tweens.h"

#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/tween/punch_scale_tween.h"
#include "engine/tween/rotate_by_tween.h"
#include "engine/tween/tween_module.h"

namespace engine {

TweenHandle Tweens::Move(Transform& target, Vector3 end, float duration) {
    return To<Transform, Vector3>(target, &Transform::Position, &Transform::SetPosition, end,
                                  duration);
}

TweenHandle Tweens::LocalMove(Transform& target, Vector3 end, float duration) {
    return To<Transform, Vector3>(target, &Transform::LocalPosition, &Transform::SetLocalPosition,
                                  end, duration);
}

TweenHandle Tweens::Scale(Transform& target, Vector3 end, float duration) {
    return To<Transform, Vector3>(target, &Transform::LocalScale, &Transform::SetLocalScale, end,
                                  duration);
}

TweenHandle Tweens::Scale(Transform& target, float end, float duration) {
    return Scale(target, Vector3{end, end, end}, duration);
}

TweenHandle Tweens::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    return Start(std::make_shared<PunchScaleTween>(target, punch, duration, vibrato, elasticity));
}

TweenHandle Tweens::RotateBy(Transform& target, Vector3 axis, float degrees, float duration) {
    // Checked before the tween is made, because an axis this short gives no usable direction to
    // turn about.
    if (axis.Magnitude() < 1e-6f) {
        Log::Error("A rotation tween of '{}' has no axis", target.Name());
        return {};
    }
    return Start(std::make_shared<RotateByTween>(target, axis, degrees, duration));
}

// The end is a quaternion, which keeps no count of turns: {0, 0, 370} ends where {0, 0, 10} does,
// so full turns need RotateBy.
TweenHandle Tweens::RotateTo(Transform& target, Vector3 eulerDegrees, float duration) {
    return To<Transform, Quaternion>(target, &Transform::Rotation, &Transform::SetRotation,
                                     Quaternion::Euler(eulerDegrees), duration);
}

TweenHandle Tweens::LocalRotateTo(Transform& target, Vector3 eulerDegrees, float duration) {
    return To<Transform, Quaternion>(target, &Transform::LocalRotation,
                                     &Transform::SetLocalRotation, Quaternion::Euler(eulerDegrees),
                                     duration);
}

int Tweens::Kill(const Object& target, bool complete) {
    TweenModule* module = TweenModule::Current();
    return module ? module->Kill(target.GetId(), complete) : 0;
}

// Tweens that completions start during this call are left running, since the module walks only as
// many as it held at the beginning.
int Tweens::KillAll(bool complete) {
    TweenModule* module = TweenModule::Current();
    return module ? module->KillAll(complete) : 0;
}

// Without a module the pointer passed in is simply dropped, so a tween held nowhere else is
// destroyed on return.
TweenHandle Tweens::Start(std::shared_ptr<Tween> tween) {
    TweenModule* module = TweenModule::Current();
    if (!module) {
        Log::Error("No tween module is running: the tween does not start");
        return {};
    }
    return module->Add(std::move(tween));
}

}  // namespace engine
