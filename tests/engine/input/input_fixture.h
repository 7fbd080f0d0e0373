/*
 * Gives input tests an engine with an input module, and static helpers that read the current
 * touches back as plain lists. Events pushed by Frame are handled in the engine frame that
 * follows, so the helpers show the state after that frame.
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_module.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace engine {

// Lets gtest print phase names in failures. It must stay in the enum's namespace to be found, and
// the names must follow the enum's numeric order.
inline void PrintTo(TouchPhase phase, std::ostream* os) {
    constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *os << kNames[static_cast<int>(phase)];
}

}  // namespace engine

namespace engine::test {

// An engine on a virtual clock with an input module: each Frame pushes its events and runs one
// frame of 1/30 s.
class InputTest : public ::testing::Test {
protected:
    // Declared first so that the engine is constructed with the virtual clock already installed.
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;
    InputModule& input = engine.AddModule<InputModule>();

    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        engine.RunFrames(1);
    }

    static std::vector<Touch> Touches() {
        std::vector<Touch> touches;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            touches.push_back(Input::GetTouch(i));
        }
        return touches;
    }

    static std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> phases;
        for (const Touch& touch : Touches()) {
            phases.push_back(touch.phase);
        }
        return phases;
    }

    static std::vector<int> FingerIds() {
        std::vector<int> ids;
        for (const Touch& touch : Touches()) {
            ids.push_back(touch.fingerId);
        }
        return ids;
    }
};

}  // namespace engine::test
