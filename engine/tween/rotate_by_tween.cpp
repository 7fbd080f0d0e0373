/*
 * Each tick rebuilds the rotation from the one Begin stored, so rounding does not pile up over the
 * frames.
 */
#include "engine/tween/rotate_by_tween.h"

namespace engine {

RotateByTween::RotateByTween(Transform& target, Vector3 axis, float degrees, float duration)
    : Tween(Ref<Object>(target), duration), m_axis(axis), m_degrees(degrees) {}

void RotateByTween::Begin(Object& target) {
    m_start = static_cast<Transform&>(target).LocalRotation();
}

void RotateByTween::Apply(Object& target, float position) {
    float angle = m_degrees * EvaluateEase(GetEase(), position);
    // The turn is the right-hand factor, which makes the axis the target's own.
    static_cast<Transform&>(target).SetLocalRotation(m_start *
                                                     Quaternion::AngleAxis(angle, m_axis));
}

}  // namespace engine
