#include "engine/core/time.h"
#include "engine/store/player_prefs.h"
#include "gameplay/battle_bot.h"
#include "gameplay/game_lose_state.h"
#include "gameplay/game_win_state.h"
#include "gameplay/score_logic.h"
#include "player/lumora_player_pref.h"
#include "player/player_data.h"
#include "services/ad_manager.h"
#include "tests/gameplay/battle_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using battle_test::BattleTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

CGameWinState& WinState() {
    return *CGamePlayController::Instance().GameStateManager()->States().winState;
}
CGameLoseState& LoseState() {
    return *CGamePlayController::Instance().GameStateManager()->States().loseState;
}

// Stage 1: three by two cells, two types of three, 30 s.
struct WinCase {
    const char* name;
    bool mistake;
    // Chain points of two clears, after a mistake or not: the chain restarts at a mistake.
    int chain;
    int perfect;
};

class BattleWinTest : public BattleTest, public testing::WithParamInterface<WinCase> {};

TEST_P(BattleWinTest, TapsReachTheClearScreenWithTheTotalScore) {
    const WinCase& c = GetParam();
    Start(1);
    if (c.mistake) {
        TapIndex(FirstIndexOf(0));
        TapIndex(FirstIndexOf(1));
    }
    TapGroup(0);
    ASSERT_EQ(Controller().eState(), eGameState::Playing);
    TapGroup(1);
    ASSERT_EQ(Controller().eState(), eGameState::Win);

    // The time-left points use the clock of the winning frame: 100 per hundredth, the bonus
    // for more than 10 s.
    const float left = Controller().fTimeLeft;
    ASSERT_GT(left, 10.0f);
    const int expected =
        c.chain + c.perfect + 100000 + static_cast<int>(std::trunc(left * 100.0f)) * 100;

    const float wonAt = engine::Time::GameTime();
    CTimeUpMediator& timeUp = *harness.TimeUp();
    ASSERT_TRUE(harness.RunUntil([&] { return timeUp.IsOpen(); }, Seconds(4)));
    EXPECT_NEAR(engine::Time::GameTime() - wonAt, 2.5f, 0.05f);
    EXPECT_EQ(timeUp.Type(), CTimeUpMediator::eTimeUpType::GameClear);

    CGameClearMediator& clear = *WinState().ClearMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return clear.IsOpen(); }, Seconds(6)));
    // The count, then 1 s.
    EXPECT_NEAR(engine::Time::GameTime() - wonAt, 2.5f + CTimeUpMediator::WIN_COUNT_SECONDS + 1.0f,
                0.1f);
    EXPECT_FALSE(timeUp.IsOpen());
    EXPECT_EQ(clear.iScore(), expected);
    EXPECT_EQ(clear.iScore(), CScoreLogic::Instance().GetScore());
    EXPECT_EQ(CScoreLogic::Instance().GetChainPoint(), c.chain);
    EXPECT_THAT(m_ends, ElementsAre(true));
    EXPECT_EQ(CPlayerData::Instance().iStageUnlocked, 2U);
    EXPECT_EQ(CPlayerData::Instance().iLastStageSelected, 2U);
}

INSTANTIATE_TEST_SUITE_P(Stage1, BattleWinTest,
                         testing::Values(WinCase{"Perfect", false, 2000, 200000},
                                         WinCase{"AfterAMistake", true, 2000, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BattleTest, ExitBattleStoresTheBestScoreAndSaves) {
    Start(1);
    TapGroup(0);
    TapGroup(1);
    const int score = CScoreLogic::Instance().GetScore();
    ASSERT_GT(score, 0);
    harness.RunUntil([] { return WinState().ClearMediator()->IsOpen(); }, Seconds(8));
    EXPECT_EQ(engine::PlayerPrefs::GetString(LumoraPlayerPref::Score), "");

    harness.EndBattle();

    EXPECT_EQ(CPlayerData::Instance().GetScore(1), score);
    EXPECT_EQ(engine::PlayerPrefs::GetString(LumoraPlayerPref::Score),
              "1:" + std::to_string(score) + ";");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LumoraPlayerPref::StageUnlocked, 0), 2);
    EXPECT_EQ(Controller().GameStateManager(), nullptr);
    EXPECT_EQ(Controller().characterMatrix(), nullptr);
    EXPECT_TRUE(Controller().IsGameOver());
    EXPECT_FALSE(Controller().EventGameEnd.HasSubscribers());
}

TEST_F(BattleTest, ATimeOutOffersOneContinueThroughTheVideoThenEndsInGameOver) {
    Start(1);
    TapIndex(FirstIndexOf(0));
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(31)));
    EXPECT_THAT(m_ends, ElementsAre(false));
    EXPECT_EQ(harness.TimeUp()->Type(), CTimeUpMediator::eTimeUpType::GameOver);
    EXPECT_TRUE(harness.TimeUp()->IsOpen());

    CContinueMediator& offer = *LoseState().ContinueMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return offer.IsOpen(); }, Seconds(2)));
    EXPECT_FALSE(harness.TimeUp()->IsOpen());
    ASSERT_TRUE(offer.bContinueInteractable());

    CAdManager& ads = CAdManager::Instance();
    offer.OnButtonContineClick();
    EXPECT_TRUE(Controller().bViewAds);
    EXPECT_FALSE(offer.bContinueInteractable());
    EXPECT_EQ(ads.RewardedVideo()->State(), CRewardedVideo::eState::Showing);

    // The video, then 2 s: play resumes with 5 s on the clock and the half-done type forgotten.
    ASSERT_TRUE(harness.RunUntilState(eGameState::Playing, Seconds(4)));
    EXPECT_FLOAT_EQ(Controller().fTimeLeft, 5.0f);
    EXPECT_EQ(m_continues, 1);
    EXPECT_EQ(Matrix().LastCharacterDeleted(), nullptr);
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_FALSE(harness.TimeUp()->IsOpen());
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for 1 Reward"));

    // The second time-out skips the offer: the banner, then game over with no score.
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(6)));
    CGameOverMediator& over = *LoseState().GameOverMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return over.IsOpen(); }, Seconds(2)));
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_EQ(CScoreLogic::Instance().GetScore(), 0);
    EXPECT_THAT(m_ends, ElementsAre(false, false));
}

TEST_F(BattleTest, AVideoClosedWithoutRewardEndsInGameOverAfterASecond) {
    Start(1);
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(31)));
    CContinueMediator& offer = *LoseState().ContinueMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return offer.IsOpen(); }, Seconds(2)));
    offer.OnButtonContineClick();
    harness.RunFrames(3);
    CAdManager::Instance().RewardedVideo()->Close();

    CGameOverMediator& over = *LoseState().GameOverMediator();
    harness.RunSeconds(0.9);
    EXPECT_FALSE(over.IsOpen());
    ASSERT_TRUE(harness.RunUntil([&] { return over.IsOpen(); }, Seconds(0.3)));
    EXPECT_EQ(Controller().eState(), eGameState::Lose);
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_EQ(m_continues, 0);
}

TEST_F(BattleTest, GivingUpStoresNoScoreOverABetterOne) {
    CPlayerData::Instance().SetScore(1, 1234);
    Start(1);
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(31)));
    CContinueMediator& offer = *LoseState().ContinueMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return offer.IsOpen(); }, Seconds(2)));
    offer.OnButtonExitClick();
    EXPECT_TRUE(LoseState().GameOverMediator()->IsOpen());
    harness.EndBattle();
    EXPECT_EQ(CPlayerData::Instance().GetScore(1), 1234);
}

TEST_F(BattleTest, TheBotWinsTheLargestGrid) {
    Start(28);
    ASSERT_EQ(Matrix().Column() * Matrix().Row(), 42);
    CBattleBot bot(harness);
    ASSERT_TRUE(bot.PlayToWin(Seconds(59)));
    EXPECT_EQ(bot.Taps(), 42);
    EXPECT_TRUE(Matrix().IsNoCharacter());
    EXPECT_FALSE(log.Contains("Mistake"));
}

}  // namespace
