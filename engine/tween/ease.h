#pragma once

namespace engine {

// Shapes of a tween's progress over one play.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBounce };

// What a tween uses until SetEase says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of `t` (clamped to [0, 1]); exactly 0 at 0 and exactly 1 at 1 for every ease,
// so a finished play lands on its end value.
[[nodiscard]] float EvaluateEase(Ease ease, float t);

}  // namespace engine
