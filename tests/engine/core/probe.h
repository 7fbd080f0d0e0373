#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

// Writes "<label>.<callback>" to a shared journal for every callback it receives.
class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>* journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { m_journal->push_back(m_label + "." + what); }

private:
    std::vector<std::string>* m_journal;
    std::string m_label;
};

// A fresh virtual clock and engine for each test.
class CoreTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // before the engine: its shutdown still writes here
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;

    // Journal entries since the last call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

}  // namespace engine::test
