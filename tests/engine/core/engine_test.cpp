/*
 * Checks the engine's main loop: the order of phases within a frame, idling without focus, pacing,
 * and quitting. Modules and behaviours write to the same journal, so their order relative to each
 * other can be compared in one list. Frames are paced on the fixture's virtual clock, so elapsed
 * time can be worked out from the number of frames and their rate.
 */
#include "probe.h"

#include "engine/core/engine_module.h"
#include "engine/core/time.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Writes the engine's module hooks to a journal it does not own. The journal must outlive the
// module's shutdown, which still writes to it.
class Recorder : public EngineModule {
public:
    explicit Recorder(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnInput() override { m_journal->push_back("module.Input"); }
    void OnFixedStep(float dt) override {
        // The step is a fixed setting rather than a measured time, so an exact comparison works.
        // Any other step shows up as a wrong entry in the journal.
        m_journal->push_back(dt == 0.02f ? "module.FixedStep" : "module.WrongStep");
    }
    void OnAfterRoutines() override { m_journal->push_back("module.AfterRoutines"); }
    void OnRender() override { m_journal->push_back("module.Render"); }
    void OnShutdown() override { m_journal->push_back("module.Shutdown"); }

private:
    std::vector<std::string>* m_journal;
};

// Notes its routine's resumptions and destroys itself in its second LateUpdate.
class Staged : public Probe {
public:
    using Probe::Probe;
    Routine Tick() {
        for (;;) {
            // Waiting comes before noting, so starting the routine leaves no entry by itself.
            co_await WaitForNextFrame{};
            Note("Routine");
        }
    }
    void Start() override {
        Probe::Start();
        StartRoutine(Tick());
    }
    void LateUpdate() override {
        Probe::LateUpdate();
        // Waiting for the second LateUpdate places the destruction in the frame whose journal the
        // test compares.
        if (++m_lateUpdates == 2) {
            Destroy(gameObject());
        }
    }

private:
    int m_lateUpdates = 0;
};

TEST_F(CoreTest, AFrameRunsItsPhasesInOrder) {
    engine.AddModule<Recorder>(&journal);
    GameObject::Create("Staged").AddComponent<Staged>(&journal, "b");
    // The first frame gets Start() and the routine's beginning out of the way, and its entries are
    // dropped.
    engine.RunFrames(1);
    Take();
    engine.RunFrames(1);
    EXPECT_THAT(Take(),
                ElementsAre("module.Input", "b.FixedUpdate", "module.FixedStep", "b.FixedUpdate",
                            "module.FixedStep", "b.Update", "b.Routine", "module.AfterRoutines",
                            "b.LateUpdate", "b.OnDisable", "b.OnDestroy", "module.Render"));
    EXPECT_NE(engine.GetModule<Recorder>(), nullptr);
    engine.Shutdown();
    EXPECT_THAT(Take(), ElementsAre("module.Shutdown"));
}

TEST_F(CoreTest, WithoutBackgroundRunningFramesIdleWhileUnfocused) {
    engine.SetRunInBackground(false);
    engine.AddModule<Recorder>(&journal);
    engine.RunFrames(2);
    engine.NotifyFocus(false);
    std::int64_t frames = Time::FrameCount();
    Take();
    engine.RunFrames(10);
    EXPECT_EQ(Time::FrameCount(), frames);
    EXPECT_TRUE(journal.empty());
    // Two real frames and ten idle turns of 1/30 s make 12/30 s, though the frame count stayed
    // where it was.
    EXPECT_NEAR(clock.Now(), 12.0 / 30, 1e-9);  // the idle loop still waits its turn

    engine.NotifyFocus(true);
    engine.RunFrames(1);
    EXPECT_EQ(Time::FrameCount(), frames + 1);

    engine.SetRunInBackground(true);
    engine.NotifyFocus(false);
    engine.RunFrames(1);
    EXPECT_EQ(Time::FrameCount(), frames + 2);
}

TEST_F(CoreTest, TheTargetFrameRatePacesTheVirtualClock) {
    engine.SetTargetFrameRate(60);
    engine.RunFrames(1);  // the first frame was already due at 1/30 s
    engine.RunFrames(60);
    // The first frame was due under the old rate at 1/30 s; the sixty after it take 1/60 s each,
    // one second together.
    EXPECT_NEAR(clock.Now(), 1.0 / 30 + 1.0, 1e-9);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 60, 1e-6f);
}

// Quits the engine from inside a frame.
class Quitter : public Behaviour {
public:
    void Update() override { Engine::Current()->Quit(); }
};

TEST_F(CoreTest, RunEndsAfterTheFrameThatAskedToQuit) {
    GameObject& object = GameObject::Create("Quitter");
    // Added before the probe, so the request to quit is made early and the rest of the frame has
    // to carry on regardless.
    object.AddComponent<Quitter>();
    object.AddComponent<Probe>(&journal, "q");
    engine.Run();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(Time::FrameCount(), 1);
    // Run() also tears the scene down before it returns, so the quit callback and then the
    // destruction are the last entries.
    EXPECT_EQ(journal.back(), "q.OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "q.Quit");
}

}  // namespace
}  // namespace engine::test
