/*
 * Starts a Driver in a headless DriverRun and checks its start-up, the removal of a second driver,
 * delayed actions, saving on pause, resume and quit, and its teardown. DriverRun is created first,
 * since it installs the clock, the store and the engine that the driver uses. Time then moves
 * either by running engine frames or, for exact millisecond checks, by advancing the clock and
 * pumping TimerHeap by hand. Outcomes are read from the shared instances, the saved map and the
 * captured "State" log lines.
 */
#include "core/base_object.h"
#include "core/loading_manager.h"
#include "core/scene_wrapper.h"
#include "core/timer_heap.h"
#include "core/world.h"
#include "driver_run.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "gameplay/input.h"
#include "player/lumora_player_pref.h"
#include "player/player_data.h"
#include "root/init_scene_controller.h"
#include "ui/loading_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using lumora::test::DriverRun;

// Walks the roots of each loaded scene and passes true to include inactive children, so a driver
// that was merely switched off would still be counted.
int CountDrivers() {
    int count = 0;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            count += static_cast<int>(root->GetComponentsInChildren<Driver>(true).size());
        }
    }
    return count;
}

TEST(DriverTest, StartUpPutsTheServicesUnderTheDriverAndEntersTheInitPhase) {
    DriverRun run;
    Driver& driver = run.AddDriver();

    EXPECT_EQ(Driver::Instance(), &driver);
    ASSERT_NE(driver.loadingManager(), nullptr);
    EXPECT_NE(driver.textureManager(), nullptr);
    EXPECT_NE(driver.uiManager(), nullptr);
    EXPECT_EQ(LoadingManager::Current(), driver.loadingManager());
    EXPECT_EQ(run.Engine().TargetFrameRate(), 30);
    EXPECT_FALSE(run.Engine().RunInBackground());
    // The driver has moved to the scene that survives scene loads, so its managers outlive the
    // scene it was created in.
    EXPECT_EQ(driver.gameObject().GetScene()->Name(), "DontDestroyOnLoad");

    engine::Transform* input = driver.transform().Find("CInputManager");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->gameObject().GetComponent<CInput>(), CInput::Instance());
    EXPECT_NE(driver.transform().Find("EffectRoot"), nullptr);
    EXPECT_NE(driver.transform().Find("Sound/BGM"), nullptr);

    EXPECT_TRUE(LoadingUI::Instance().IsOpen());
    EXPECT_NE(dynamic_cast<InitSceneController*>(SceneWrapper::Instance().GetCurrentScene()),
              nullptr);
    // No frame has run yet, so the start-up flow has logged its first state and nothing more.
    EXPECT_EQ(run.LinesStartingWith("State "), std::vector<std::string>{"State LoadFileLocal"});
}

TEST(DriverTest, ADriverInALoadedSceneRemovesItselfAndTheFirstKeepsItsManagers) {
    DriverRun run;
    Driver& first = run.AddDriver();
    LoadingManager* loading = first.loadingManager();
    UIManager* ui = first.uiManager();
    run.Engine().RunFrames(3);

    engine::SceneManager::LoadScene("Next");
    Driver& second = run.AddDriver();
    // The Ref is taken while the object still exists. It turns false once the object is destroyed,
    // where a plain reference would dangle.
    engine::Ref<engine::GameObject> secondObject(second.gameObject());
    // The second driver gives up as soon as it wakes, without creating managers; its object is
    // gone after the next frame.
    EXPECT_EQ(second.loadingManager(), nullptr);
    run.Engine().RunFrames(1);

    EXPECT_FALSE(secondObject);
    EXPECT_EQ(CountDrivers(), 1);
    EXPECT_EQ(Driver::Instance(), &first);
    EXPECT_EQ(first.loadingManager(), loading);
    EXPECT_EQ(first.uiManager(), ui);
    EXPECT_EQ(LoadingManager::Current(), loading);
    // The first driver still pumps: the flow it started reaches the home scene (every packaged
    // file is missing here, so each load takes its three attempts first).
    run.Engine().RunFrames(120);
    EXPECT_EQ(run.LinesStartingWith("State ").back(), "State InitSceneFinished");
}

struct DelayCase {
    float seconds;
    // Milliseconds after the last pump: not due at notYet, due at due.
    int notYet;
    int due;
};
// GoogleTest finds this overload through the type's namespace and uses it to show the delay in
// failure messages.
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class DriverDelayTest : public ::testing::TestWithParam<DelayCase> {};

// Pumped by hand (no frames run), so each Tick is one timer pump at a known time.
TEST_P(DriverDelayTest, RunsAtTheFirstPumpOnceTheWholeMillisecondsHavePassed) {
    DriverRun run;
    Driver& driver = run.AddDriver();
    // The times in DelayCase count from this pump.
    Kest::Util::TimerHeap::Tick();

    int runs = 0;
    driver.DoDelayAction(GetParam().seconds, [&] { ++runs; });
    EXPECT_EQ(runs, 0) << "never inside the caller";

    run.Clock().Advance(GetParam().notYet / 1000.0);
    Kest::Util::TimerHeap::Tick();
    EXPECT_EQ(runs, 0);
    // The clock adds up, so just the difference is advanced: 301 - 300 = 1 ms for the 0.3 s case.
    run.Clock().Advance((GetParam().due - GetParam().notYet) / 1000.0);
    Kest::Util::TimerHeap::Tick();
    EXPECT_EQ(runs, 1);
    run.Clock().Advance(1.0);
    Kest::Util::TimerHeap::Tick();
    EXPECT_EQ(runs, 1) << "once only";
}

// Fractions of a millisecond are dropped and the action runs once more than that many have passed:
// 0.0049 s is cut to 4 ms, so it is not due at 4 but is at 5. Zero, negative and NaN delays all
// act as 0 and become due after 1 ms.
INSTANTIATE_TEST_SUITE_P(Delays, DriverDelayTest,
                         ::testing::Values(DelayCase{0.0F, 0, 1}, DelayCase{0.3F, 300, 301},
                                           DelayCase{0.0049F, 4, 5}, DelayCase{-2.0F, 0, 1},
                                           DelayCase{std::numeric_limits<float>::quiet_NaN(), 0,
                                                     1}));

TEST(DriverTest, AnActionDelayedByZeroFromATimerWaitsForTheNextPump) {
    DriverRun run;
    Driver& driver = run.AddDriver();
    std::vector<std::string> events;
    driver.DoDelayAction(0.0F, [&] {
        events.emplace_back("a");
        // Added while the timers are being pumped. If it ran in that same pump, an action that
        // keeps rescheduling itself with zero delay would never let the frame end.
        driver.DoDelayAction(0.0F, [&] { events.emplace_back("b"); });
    });
    run.Engine().RunFrames(1);
    EXPECT_EQ(events, std::vector<std::string>{"a"});
    run.Engine().RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
}

TEST(DriverTest, ADelayEndingInsideAPauseRunsAtTheFirstPumpAfterIt) {
    DriverRun run;
    Driver& driver = run.AddDriver();
    run.Engine().RunFrames(2);
    bool ran = false;
    driver.DoDelayAction(0.1F, [&] { ran = true; });
    engine::Time::SetTimeScale(0.0F);
    // Thirty frames of 1/30 s make one second, ten times the delay, yet nothing runs while the
    // time scale is 0.
    run.Engine().RunFrames(30);
    EXPECT_FALSE(ran);
    engine::Time::SetTimeScale(1.0F);
    // One frame is about 33 ms, less than the 100 ms delay, so the action can run here only
    // because the delay kept elapsing during the pause.
    run.Engine().RunFrames(1);
    EXPECT_TRUE(ran);
}

class DriverSaveTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DriverSaveTest, CommitsThePlayerData) {
    DriverRun run;
    run.AddDriver();
    CPlayerData& player = CPlayerData::Instance();
    // Saving does nothing before Init, so without this call no trigger could write the value.
    player.Init();
    player.iStageUnlocked = 7;

    // Each branch fires one lifecycle trigger, with no direct call to SaveData; losing focus,
    // regaining it and quitting must all commit.
    if (GetParam() == "pause") {
        run.Engine().NotifyPause(true);
    } else if (GetParam() == "resume") {
        run.Engine().NotifyPause(false);
    } else {
        run.Engine().Shutdown();
    }

    const engine::PrefMap& saved = run.Prefs().Saved();
    auto found = saved.find(LumoraPlayerPref::StageUnlocked);
    ASSERT_NE(found, saved.end());
    EXPECT_EQ(found->second, engine::PrefValue(std::int32_t{7}));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, DriverSaveTest, ::testing::Values("pause", "resume", "quit"));

TEST(DriverTest, DestroyingTheDriverDisposesTheGameManager) {
    DriverRun run;
    run.AddDriver();
    CWorld::Instance().Init();
    BaseObject star("resources/prefab/star.x");
    BaseObject* object = &star;
    CWorld::Instance().EnterWorld("star", object);
    // Shows that the registry works before the shutdown, so the null results below are due to the
    // teardown.
    ASSERT_EQ(CWorld::Instance().GetObject("star"), object);

    run.Engine().Shutdown();
    EXPECT_EQ(Driver::Instance(), nullptr);
    EXPECT_EQ(CWorld::Instance().GetObject("star"), nullptr);
    // Tells a removed registry from an emptied one: an emptied one would accept the object again,
    // but here the entry is ignored.
    CWorld::Instance().EnterWorld("star", object);
    EXPECT_EQ(CWorld::Instance().GetObject("star"), nullptr) << "the registry is gone";
}

}  // namespace
