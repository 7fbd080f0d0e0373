#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

#include <vector>

namespace engine {

// Shakes a transform's local scale around the scale it has when the tween begins: first out by
// `punch`, then back and forth in round(vibrato x duration) swings (at least 2), each smaller and
// longer than the one before, the backward ones overshooting the start by `elasticity` (0 to 1)
// of the forward ones, and the last one ending exactly on the start. The ease shapes each swing.
class PunchScaleTween final : public Tween {
public:
    PunchScaleTween(Transform& target, Vector3 punch, float duration, int vibrato,
                    float elasticity);

protected:
    void Begin(Object& target) override;
    void Apply(Object& target, float position) override;

private:
    struct Swing {
        Vector3 offset;  // from the start scale, at the swing's end
        float endsAt;    // fraction of the play
    };

    std::vector<Swing> m_swings;
    Vector3 m_start;
};

}  // namespace engine
