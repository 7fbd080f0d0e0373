#pragma once

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

// Turns a transform by an angle about one of its own axes, on top of the rotation it has when the
// tween begins. Any angle works: 720 degrees turns twice.
class RotateByTween final : public Tween {
public:
    RotateByTween(Transform& target, Vector3 axis, float degrees, float duration);

protected:
    void Begin(Object& target) override;
    void Apply(Object& target, float position) override;

private:
    Vector3 m_axis;
    float m_degrees;
    Quaternion m_start;
};

}  // namespace engine
