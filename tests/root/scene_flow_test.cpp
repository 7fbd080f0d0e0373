/*
 * Starts the real driver, lets it reach the home scene and then switches scenes, judging the order
 * of events mostly by the lines that get logged. Each test makes its own DriverRun, adds the
 * driver and pumps frames until the home scene is up or the state it waits for is logged. Later
 * switches go through the SceneWrapper singleton, so the driver has to be added before a scene is
 * asked for.
 */
#include "core/base_object.h"
#include "core/loading_base.h"
#include "core/loading_manager.h"
#include "core/scene_wrapper.h"
#include "core/world.h"
#include "driver_run.h"
#include "engine/core/time.h"
#include "root/game_scene_controller.h"
#include "root/home_scene_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using lumora::test::DriverRun;

constexpr int kFramesToHome = 60;

class SceneFlowModes : public ::testing::TestWithParam<bool> {};

TEST_P(SceneFlowModes, LogsTheInitStatesInOrderAndReachesTheHomeScene) {
    DriverRun run;
    run.AddDriver(GetParam());
    run.Engine().RunFrames(kFramesToHome);

    std::vector<std::string> expected{"State LoadFileLocal"};
    // The server state belongs in the list only when the driver was added with true; comparing
    // whole lists also catches a state that is repeated or out of order.
    if (GetParam()) {
        expected.emplace_back("State LoadFileFromServer");
    }
    expected.emplace_back("State LoadData");
    expected.emplace_back("State InitSceneFinished");
    EXPECT_EQ(run.LinesStartingWith("State "), expected);

    EXPECT_NE(dynamic_cast<CHomeSceneController*>(SceneWrapper::Instance().GetCurrentScene()),
              nullptr);
    // The next search starts at this index, so a home controller made earlier would not count, and
    // a missing one gives -1, which is not greater.
    int finished = run.IndexOf("State InitSceneFinished");
    EXPECT_GT(run.IndexOf("CHomeSceneController made", finished), finished);
    BaseObject star("resources/prefab/star.x");
    BaseObject* object = &star;
    CWorld::Instance().EnterWorld("star", object);
    EXPECT_EQ(CWorld::Instance().GetObject("star"), object) << "the world registry is made";
}

INSTANTIATE_TEST_SUITE_P(ServerStorage, SceneFlowModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST(SceneFlowTest, TheServerStepStartsNoEarlierThanAThirdOfASecondAfterTheLocalBatch) {
    DriverRun run;
    run.AddDriver(true);
    ASSERT_NE(LoadingManager::Current()->loadingBase(), nullptr);
    // Minus one means not seen yet. Real times start at zero, so the assertions after the loop
    // catch an event that never came.
    double batchDoneAt = -1;
    engine::Connection watch = LoadingManager::Current()->loadingBase()->OnLoadComplete.Connect(
        [&] { batchDoneAt = engine::Time::RealtimeSinceStartupAsDouble(); });

    double serverAt = -1;
    // One frame per pass, so serverAt is the time of the first frame whose log holds the server
    // state.
    for (int frame = 0; frame < kFramesToHome && serverAt < 0; ++frame) {
        run.Engine().RunFrames(1);
        if (run.IndexOf("State LoadFileFromServer") >= 0) {
            serverAt = engine::Time::RealtimeSinceStartupAsDouble();
        }
    }
    ASSERT_GE(batchDoneAt, 0.0);
    ASSERT_GE(serverAt, 0.0);
    // The small slack absorbs rounding from the subtraction of two doubles.
    EXPECT_GE(serverAt - batchDoneAt, 0.3 - 1e-9);
}

TEST(SceneFlowTest, OnlySwitchesAfterTheFirstCloseTheContainers) {
    DriverRun run;
    run.AddDriver();
    run.Engine().RunFrames(kFramesToHome);
    ASSERT_NE(run.IndexOf("CHomeSceneController made"), -1);
    EXPECT_EQ(run.Log().Count("ClearAll"), 0);
    EXPECT_EQ(run.Log().Count("Unload start"), 0);

    // No frame runs between this call and the checks below, so the unload and the new controller
    // must both come from inside LoadScene.
    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    EXPECT_EQ(SceneWrapper::Instance().CurScene, eSceneType::GAME);
    EXPECT_EQ(run.Log().Count("Unload start"), 1);
    EXPECT_EQ(run.Log().Count("ClearAll"), 1);
    EXPECT_EQ(run.Log().Count("Unload finished"), 1);
    EXPECT_NE(dynamic_cast<CGameSceneController*>(SceneWrapper::Instance().GetCurrentScene()),
              nullptr);

    SceneWrapper::Instance().LoadScene(eSceneType::HOME);
    // The log is counted from the start of the run, so 2 means one ClearAll for each of the two
    // switches.
    EXPECT_EQ(run.Log().Count("ClearAll"), 2);
}

TEST(SceneFlowTest, ARetryDisposesTheOldBattleBeforeMakingTheNewOne) {
    DriverRun run;
    run.AddDriver();
    run.Engine().RunFrames(kFramesToHome);
    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    BaseSceneController* first = SceneWrapper::Instance().GetCurrentScene();
    int firstMade = run.IndexOf("CGameSceneController made");
    ASSERT_GE(firstMade, 0);
    EXPECT_LT(run.IndexOf("CHomeSceneController disposed"), firstMade);

    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    BaseSceneController* second = SceneWrapper::Instance().GetCurrentScene();
    EXPECT_NE(second, first);
    EXPECT_NE(dynamic_cast<CGameSceneController*>(second), nullptr);
    int disposed = run.IndexOf("CGameSceneController disposed", firstMade);
    // Starting one past the first made line skips that line, so this finds the second battle and
    // the disposal must lie between the two.
    int secondMade = run.IndexOf("CGameSceneController made", firstMade + 1);
    ASSERT_GE(disposed, 0);
    EXPECT_GT(secondMade, disposed);
}

TEST(SceneFlowTest, AStorySwitchFreesMemoryButKeepsTheCurrentController) {
    DriverRun run;
    run.AddDriver();
    run.Engine().RunFrames(kFramesToHome);
    BaseSceneController* home = SceneWrapper::Instance().GetCurrentScene();

    SceneWrapper::Instance().LoadScene(eSceneType::STORY);
    // A story switch still clears the containers, but the home controller stays current and is not
    // disposed.
    EXPECT_EQ(SceneWrapper::Instance().GetCurrentScene(), home);
    EXPECT_EQ(run.Log().Count("ClearAll"), 1);
    EXPECT_EQ(run.Log().Count("CHomeSceneController disposed"), 0);
}

}  // namespace
