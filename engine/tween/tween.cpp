#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Frame times are floats: a play whose summed frames fall short of its length by rounding only
// still ends on the frame that should end it.
constexpr double kSlack = 1e-6;

}  // namespace

Tween::Tween(Ref<Object> target, float duration)
    : m_target(target), m_duration(std::max(0.0f, duration)) {}

void Tween::SetDelay(float seconds) {
    if (!m_begun) {
        m_delay = std::max(0.0f, seconds);
    }
}

void Tween::SetEase(Ease ease) {
    m_ease = ease;
}

void Tween::SetLoops(int count, LoopType type) {
    m_loops = count < 0 ? -1 : std::max(1, count);
    m_loopType = type;
}

void Tween::Advance(float seconds) {
    if (m_done) {
        return;
    }
    Object* target = m_target.Get();
    if (!target) {
        Stop();
        return;
    }
    if (!(seconds > 0)) {
        return;
    }
    m_elapsed += seconds;
    if (!m_begun) {
        if (m_elapsed + kSlack < m_delay) {
            return;
        }
        m_elapsed = std::max(0.0, m_elapsed - m_delay);
        m_begun = true;
        Begin(*target);
    }

    bool finished = false;
    float position = 1;
    if (m_duration <= 0) {
        finished = m_loops > 0;
        position = finished ? FinalPosition() : 1.0f;
    } else {
        double plays = std::floor((m_elapsed + kSlack) / m_duration);
        if (m_loops > 0 && plays >= m_loops) {
            finished = true;
            position = FinalPosition();
        } else {
            double within = std::clamp((m_elapsed - plays * m_duration) / m_duration, 0.0, 1.0);
            bool backward =
                m_loopType == LoopType::Yoyo && static_cast<std::int64_t>(plays) % 2 == 1;
            position = static_cast<float>(backward ? 1 - within : within);
        }
    }
    Apply(*target, position);
    // Marked before any callback, so a callback that kills this tween changes nothing.
    m_done = finished;
    if (m_onUpdate && m_target.Get()) {
        auto onUpdate = m_onUpdate;
        onUpdate();
    }
    if (finished) {
        Complete();
    }
}

void Tween::Kill(bool complete) {
    if (m_done) {
        return;
    }
    Object* target = m_target.Get();
    if (!complete || !target || m_loops < 0) {
        Stop();
        return;
    }
    if (!m_begun) {
        m_begun = true;
        Begin(*target);
    }
    Apply(*target, FinalPosition());
    m_done = true;
    Complete();
}

float Tween::FinalPosition() const {
    if (m_loopType == LoopType::Yoyo && m_loops % 2 == 0) {
        return 0;
    }
    return 1;
}

void Tween::Complete() {
    // Moved out first: the callback may replace this tween's callbacks or start new tweens.
    auto onComplete = std::move(m_onComplete);
    Stop();
    if (onComplete && m_target.Get()) {
        onComplete();
    }
}

void Tween::Stop() {
    m_done = true;
    m_onComplete = nullptr;
    m_onUpdate = nullptr;
}

}  // namespace engine
