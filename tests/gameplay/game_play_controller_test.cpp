#include "gameplay/game_play_controller.h"

#include "gameplay/battle_bot.h"
#include "player/player_data.h"
#include "tests/gameplay/battle_fixture.h"

#include <gtest/gtest.h>

namespace {

using battle_test::BattleTest;

TEST(GamePlayControllerTest, WithoutABattleNothingRunsAndTheGameIsOver) {
    CGamePlayController& controller = CGamePlayController::Instance();
    controller.ChangeStatus(eGameState::Begin);
    controller.Pause(true);
    controller.Pause(false);
    controller.Update();
    EXPECT_EQ(controller.eState(), eGameState::None);
    EXPECT_FALSE(controller.IsPlaying());
    EXPECT_FALSE(controller.IsGamePause());
    EXPECT_TRUE(controller.IsGameOver());
    EXPECT_EQ(controller.characterMatrix(), nullptr);
}

struct UnlockCase {
    const char* name;
    std::uint32_t unlocked;
    std::uint32_t stage;
    std::uint32_t unlockedAfter;
    std::uint32_t selectedAfter;
};

class UnlockTest : public BattleTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, AWinUnlocksOnlyFromTheHighestStageAndNotPastTheLast) {
    const UnlockCase& c = GetParam();
    CPlayerData& player = CPlayerData::Instance();
    player.iStageUnlocked = c.unlocked;
    player.iLastStageSelected = 3;
    Start(c.stage);
    // SetStagePlaying records the stage as the last selected.
    ASSERT_EQ(player.iLastStageSelected, c.stage);
    CBattleBot bot(harness);
    ASSERT_TRUE(bot.PlayToWin(Seconds(60)));
    CGameClearMediator& clear =
        *Controller().GameStateManager()->States().winState->ClearMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return clear.IsOpen(); }, Seconds(8)));
    EXPECT_EQ(player.iStageUnlocked, c.unlockedAfter);
    EXPECT_EQ(player.iLastStageSelected, c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Wins, UnlockTest,
                         testing::Values(UnlockCase{"Highest", 1, 1, 2, 2},
                                         UnlockCase{"Lower", 5, 1, 5, 1},
                                         UnlockCase{"Last", 36, 36, 36, 36}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
