/*
 * Turns the punch into a table of swings once, in the constructor, and plays that table back as
 * offsets added to the scale read in Begin. Apply looks up the swing that holds the position and
 * eases from the previous swing's offset to its own. The result depends on the position alone, so
 * a long frame may skip whole swings.
 */
#include "engine/tween/punch_scale_tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

PunchScaleTween::PunchScaleTween(Transform& target, Vector3 punch, float duration, int vibrato,
                                 float elasticity)
    : Tween(Ref<Object>(target), duration) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    Vector3 direction = punch.Normalized();
    float strength = punch.Magnitude();
    float decay = strength / static_cast<float>(count);
    // Swing i lasts in proportion to i + 1.
    float total = static_cast<float>(count) * static_cast<float>(count + 1) / 2;
    float weight = 0;
    m_swings.reserve(static_cast<std::size_t>(count));
    // With vibrato 10 and duration 0.3 there are 3 swings and total is 6: they end at 1/6, 1/2 and
    // 1, and the first two reach 1 and 2/3 of the punch.
    for (int i = 0; i < count; ++i) {
        weight += static_cast<float>(i + 1);
        Vector3 offset;
        if (i == 0) {
            offset = punch;
        } else if (i < count - 1) {
            offset = i % 2 == 1 ? direction * (-strength * elasticity) : direction * strength;
        }
        // The last end is set to exactly 1, so rounding in the sum cannot leave a gap before the
        // end.
        m_swings.push_back({offset, i == count - 1 ? 1.0f : weight / total});
        strength -= decay;
    }
}

void PunchScaleTween::Begin(Object& target) {
    m_start = static_cast<Transform&>(target).LocalScale();
}

void PunchScaleTween::Apply(Object& target, float position) {
    auto& transform = static_cast<Transform&>(target);
    if (position >= 1 || position <= 0) {
        transform.SetLocalScale(m_start);
        return;
    }
    Vector3 from;
    float startsAt = 0;
    for (const Swing& swing : m_swings) {
        if (position <= swing.endsAt) {
            float t = (position - startsAt) / (swing.endsAt - startsAt);
            transform.SetLocalScale(m_start +
                                    Vector3::Lerp(from, swing.offset, EvaluateEase(GetEase(), t)));
            return;
        }
        from = swing.offset;
        startsAt = swing.endsAt;
    }
    transform.SetLocalScale(m_start);
}

}  // namespace engine
