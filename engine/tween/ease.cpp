/*
 * Maps progress to an eased value, settling the ends first so that the curves only see t strictly
 * between 0 and 1.
 */
#include "engine/tween/ease.h"

namespace engine {
namespace {

float OutBounce(float t) {
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1 / kSpan) {
        return kScale * t * t;
    }
    // For t = 0.5, t becomes 0.5 - 0.5455 = -0.0455, and 7.5625 * 0.0455 * 0.0455 + 0.75 is about
    // 0.766.
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Written negated so that NaN also gives 0.
    if (!(t > 0)) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace engine
