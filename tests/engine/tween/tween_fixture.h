#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine::test {

// A component with a colour and a level, standing in for the render and UI components that bind
// the generic tweens to their own getters and setters.
class Swatch : public Component {
public:
    [[nodiscard]] Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    [[nodiscard]] float Level() const { return m_level; }
    void SetLevel(float level) { m_level = level; }

private:
    Color m_color;
    float m_level = 0;
};

// A virtual clock at 30 frames per second and an engine with the tween module.
class TweenTest : public ::testing::Test {
protected:
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;
    TweenModule& module = engine.AddModule<TweenModule>();

    static Transform& Make(std::string name = "Object") {
        return GameObject::Create(std::move(name)).transform();
    }
    // Whole frames only: durations in the tests are multiples of 1/30 s.
    void RunSeconds(double seconds) {
        engine.RunFrames(static_cast<int>(std::lround(seconds * 30)));
    }
};

}  // namespace engine::test
