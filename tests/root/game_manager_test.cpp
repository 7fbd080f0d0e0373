/*
 * Checks what CGameManager::ChangeState does to open windows and to the object registry in CWorld.
 * The fixture adds a Driver, which leaves the manager in LOADING with the loading screen open, and
 * then sets up the registry. The tests use the loading screen as the sample window and one
 * registered object as a probe.
 */
#include "root/game_manager.h"
#include "core/base_object.h"
#include "core/world.h"
#include "driver_run.h"
#include "ui/loading_ui.h"

#include <gtest/gtest.h>

namespace {

using lumora::test::DriverRun;

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        m_run.AddDriver();
        CWorld::Instance().Init();
    }

    // A registry entry whose presence tells whether the registry was emptied.
    void Enter() { CWorld::Instance().EnterWorld("star", &m_star); }
    // Compares addresses, so an entry of the same name for another object would not count.
    [[nodiscard]] bool Entered() const { return CWorld::Instance().GetObject("star") == &m_star; }

    DriverRun m_run;
    BaseObject m_star{"resources/prefab/star.x"};
};

TEST_F(GameManagerTest, StartsLoadingWithTheLoadingScreenOpen) {
    EXPECT_EQ(CGameManager::Instance().gameState(), eGameSceneState::LOADING);
    EXPECT_TRUE(LoadingUI::Instance().IsOpen());
}

TEST_F(GameManagerTest, ANewStateClosesTheWindowsAndTheSameStateDoesNothing) {
    CGameManager& manager = CGameManager::Instance();
    LoadingUI& loading = LoadingUI::Instance();
    Enter();

    manager.ChangeState(eGameSceneState::FloorScene);
    EXPECT_EQ(manager.gameState(), eGameSceneState::FloorScene);
    EXPECT_FALSE(loading.IsOpen());
    EXPECT_TRUE(Entered());

    // Reopened by hand so that the repeated call would have a window to close if it did any work.
    loading.Open();
    manager.ChangeState(eGameSceneState::FloorScene);
    EXPECT_TRUE(loading.IsOpen()) << "no window is closed for the same state";
    EXPECT_TRUE(Entered());

    manager.ChangeState(eGameSceneState::GameScene);
    EXPECT_FALSE(loading.IsOpen());
    EXPECT_TRUE(Entered());
}

TEST_F(GameManagerTest, EnteringLoadingClearsTheRegistryAndOpensTheLoadingScreenEvenWhenLoading) {
    CGameManager& manager = CGameManager::Instance();
    LoadingUI& loading = LoadingUI::Instance();

    manager.ChangeState(eGameSceneState::FloorScene);
    Enter();
    manager.ChangeState(eGameSceneState::LOADING);
    EXPECT_TRUE(loading.IsOpen());
    EXPECT_FALSE(Entered());

    // Undoes both effects by hand, so the open screen and the empty registry below can only come
    // from the second change to LOADING.
    loading.Close();
    Enter();
    manager.ChangeState(eGameSceneState::LOADING);
    EXPECT_EQ(manager.gameState(), eGameSceneState::LOADING);
    EXPECT_TRUE(loading.IsOpen());
    EXPECT_FALSE(Entered());
}

}  // namespace
