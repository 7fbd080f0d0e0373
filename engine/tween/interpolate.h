#pragma once

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// The value a fraction `t` of the way from `a` to `b`, for every type a value tween can animate.
[[nodiscard]] inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
[[nodiscard]] inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
[[nodiscard]] inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
[[nodiscard]] inline Color Interpolate(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
// Along the shorter arc.
[[nodiscard]] inline Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
    return Quaternion::Slerp(a, b, t);
}

}  // namespace engine
