#pragma once

#include "engine/tween/interpolate.h"
#include "engine/tween/tween.h"

#include <concepts>
#include <functional>
#include <utility>

namespace engine {

// Animates one value of a T, read and written through a getter and a setter that are handed the
// live target on every tick (so they capture nothing that could dangle).
template <std::derived_from<Object> T, class V>
class ValueTween final : public Tween {
public:
    using Getter = std::function<V(T&)>;
    using Setter = std::function<void(T&, V)>;

    ValueTween(T& target, Getter get, Setter set, V end, float duration)
        : Tween(Ref<Object>(target), duration),
          m_get(std::move(get)),
          m_set(std::move(set)),
          m_start(end),
          m_end(end) {}

protected:
    void Begin(Object& target) override { m_start = m_get(static_cast<T&>(target)); }

    void Apply(Object& target, float position) override {
        float eased = EvaluateEase(GetEase(), position);
        // The ends are set as given, not recomputed, so a finished tween lands exactly.
        V value = eased >= 1 ? m_end : eased <= 0 ? m_start : Interpolate(m_start, m_end, eased);
        m_set(static_cast<T&>(target), value);
    }

private:
    Getter m_get;
    Setter m_set;
    V m_start;
    V m_end;
};

}  // namespace engine
