#include "core/timer_heap.h"
#include "engine/core/time.h"
#include "gameplay/game_win_state.h"
#include "gameplay/input.h"
#include "gameplay/obstructive_manager.h"
#include "gameplay/score_logic.h"
#include "gameplay/timer_obstructive.h"
#include "tests/gameplay/battle_fixture.h"

#include <gmock/gmock.h>

namespace {

using battle_test::BattleTest;

// The character in a cell; null when there is none.
CCharacter* CharacterAt(int index) {
    for (const auto& group : CGamePlayController::Instance().characterMatrix()->GetAllGroup()) {
        for (const auto& c : group->Characters()) {
            if (c->Index() == index) {
                return c.get();
            }
        }
    }
    return nullptr;
}

TEST_F(BattleTest, TheCountdownCountsThreeDigitsAndPlayStartsAfter3_4Seconds) {
    Start(1, false);
    CCountdownMediator& countdown = *harness.Countdown();
    const float entered = engine::Time::GameTime();
    EXPECT_TRUE(countdown.IsOpen());
    EXPECT_FLOAT_EQ(Controller().fTimeLeft, 30.0f);

    harness.RunUntil([&] { return countdown.Count() == 1; }, Seconds(2));
    EXPECT_NEAR(engine::Time::GameTime() - entered, 1.3f, 0.05f);
    harness.RunUntil([&] { return !countdown.bDigitsShown(); }, Seconds(3));
    EXPECT_NEAR(engine::Time::GameTime() - entered, 3.3f, 0.05f);
    EXPECT_EQ(countdown.CountdownState(), CCountdownMediator::eStateCountdown::Idle);
    EXPECT_EQ(Controller().eState(), eGameState::Begin);
    // The clock waits for play.
    EXPECT_FLOAT_EQ(Controller().fTimeLeft, 30.0f);

    ASSERT_TRUE(harness.RunUntilState(eGameState::Playing, Seconds(1)));
    EXPECT_NEAR(engine::Time::GameTime() - entered, 3.4f, 0.05f);
    EXPECT_FALSE(countdown.IsOpen());
}

TEST_F(BattleTest, SkippingStartsPlayAtOnceAndTheLaterTimeoutDoesNothing) {
    Start(1, false);
    CCountdownMediator& countdown = *harness.Countdown();
    harness.RunSeconds(1);
    countdown.OnButtonSkip();
    EXPECT_EQ(Controller().eState(), eGameState::Playing);
    EXPECT_FALSE(countdown.IsOpen());

    harness.RunSeconds(3);
    countdown.OnButtonSkip();
    EXPECT_EQ(Controller().eState(), eGameState::Playing);
    // Three seconds of play: the clock was never set back to the stage's time.
    EXPECT_NEAR(Controller().fTimeLeft, 27.0f, 0.05f);
}

TEST_F(BattleTest, PauseFreezesTheClockAndTapsAndResumeGoesOn) {
    Start(1);
    harness.RunSeconds(1);
    Controller().ChangeStatus(eGameState::Pause);
    EXPECT_TRUE(Controller().IsGamePause());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const float left = Controller().fTimeLeft;
    const float gameTime = engine::Time::GameTime();

    harness.RunSeconds(2);
    const int first = Matrix().GetAllGroup().at(0)->Characters().front()->Index();
    TapIndex(first);
    EXPECT_FLOAT_EQ(Controller().fTimeLeft, left);
    EXPECT_FLOAT_EQ(engine::Time::GameTime(), gameTime);
    CCharacter* tapped = CharacterAt(first);
    ASSERT_NE(tapped, nullptr);
    EXPECT_FALSE(tapped->IsHide());

    Controller().Pause(false);
    EXPECT_EQ(Controller().eState(), eGameState::Playing);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    harness.RunSeconds(1);
    EXPECT_NEAR(Controller().fTimeLeft, left - 1.0f, 0.05f);
    TapIndex(first);
    EXPECT_TRUE(tapped->IsHide());
}

// The timer service counts the real time between its game-time ticks: nothing runs while the
// game stands still, and what fell due meanwhile runs at the first tick after the resume.
TEST_F(BattleTest, ADelayedActionWaitsOutThePauseAndRunsRightAfterTheResume) {
    Start(1);
    bool ran = false;
    Kest::Util::TimerHeap::AddTimer(Kest::Util::TimerHeap::MillisecondsFromSeconds(1.0f), 0,
                                    [&ran] { ran = true; });
    harness.RunSeconds(0.5);
    Controller().ChangeStatus(eGameState::Pause);
    harness.RunSeconds(3);
    EXPECT_FALSE(ran);

    Controller().Pause(false);
    harness.RunFrames(1);
    EXPECT_TRUE(ran);
}

TEST_F(BattleTest, ResumingOnAnEmptyGridWinsWithTheChainPointsOnly) {
    Start(1);
    Controller().ChangeStatus(eGameState::Pause);
    ASSERT_TRUE(Matrix().BlackHole());
    ASSERT_TRUE(Matrix().BlackHole());
    ASSERT_TRUE(Matrix().IsNoCharacter());

    Controller().Pause(false);
    ASSERT_EQ(Controller().eState(), eGameState::Win);
    CGameClearMediator& clear =
        *Controller().GameStateManager()->States().winState->ClearMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return clear.IsOpen(); }, Seconds(8)));
    EXPECT_EQ(clear.iScore(), 2000);
    EXPECT_EQ(clear.ScoreNumText(), "002000");
}

TEST_F(BattleTest, AFrameThatTakesTheClockBelowZeroLosesInThatFrame) {
    Start(1);
    Controller().fTimeLeft = 0.01f;
    harness.RunFrames(1);
    EXPECT_EQ(Controller().eState(), eGameState::Lose);
    EXPECT_LT(Controller().fTimeLeft, -0.02f);
    EXPECT_THAT(m_ends, testing::ElementsAre(false));
}

struct LastFrameCase {
    const char* name;
    float timeLeft;
    eGameState after;
    int firings;
};

class LastFrameTest : public BattleTest, public testing::WithParamInterface<LastFrameCase> {};

// Stage 7: a chick due 14 to 18 s into 50 s, so with the clock this low it is overdue.
TEST_P(LastFrameTest, TheFrameThatLosesTheStageDoesNotUpdateTheObstructive) {
    const LastFrameCase& c = GetParam();
    Start(7);
    const auto* chick = dynamic_cast<const CTimerObstructive*>(
        Controller().obstructiveManager()->ObstructiveHandle());
    ASSERT_NE(chick, nullptr);
    ASSERT_EQ(chick->TriggedTimes(), 0);
    Controller().fTimeLeft = c.timeLeft;
    harness.RunFrames(1);
    EXPECT_EQ(Controller().eState(), c.after);
    EXPECT_EQ(chick->TriggedTimes(), c.firings);
}

INSTANTIATE_TEST_SUITE_P(Stage7, LastFrameTest,
                         testing::Values(LastFrameCase{"ClockRunsOut", 0.01f, eGameState::Lose, 0},
                                         LastFrameCase{"ClockLeft", 0.5f, eGameState::Playing, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BattleTest, TappingTheLastCharacterWinsWithThatFramesClock) {
    Start(1);
    TapGroup(0);
    const auto& last = Matrix().GetAllGroup().at(1)->Characters();
    for (std::size_t i = 0; i + 1 < last.size(); ++i) {
        TapIndex(last[i]->Index());
    }
    const float before = Controller().fTimeLeft;
    TapIndex(last.back()->Index());
    ASSERT_EQ(Controller().eState(), eGameState::Win);
    // The tap lands in the first of the two frames; the clock stops there.
    EXPECT_NEAR(Controller().fTimeLeft, before - 1.0f / 30.0f, 1e-4f);
    EXPECT_EQ(CScoreLogic::Instance().GetTimeLeftPoint(),
              static_cast<int>(Controller().fTimeLeft * 100.0f) * 100);
}

TEST_F(BattleTest, ChangingToPlayingWhilePlayingReentersWithoutOtherEffect) {
    Start(1);
    harness.RunSeconds(1);
    const float left = Controller().fTimeLeft;
    Controller().ChangeStatus(eGameState::Playing);
    Controller().ChangeStatus(eGameState::Playing);
    EXPECT_FLOAT_EQ(Controller().fTimeLeft, left);
    EXPECT_TRUE(CInput::OnMultiTouch.HasSubscribers());
    const int first = Matrix().GetAllGroup().at(0)->Characters().front()->Index();
    TapIndex(first);
    ASSERT_NE(CharacterAt(first), nullptr);
    EXPECT_TRUE(CharacterAt(first)->IsHide());
    EXPECT_EQ(Controller().eState(), eGameState::Playing);
    EXPECT_FALSE(log.ContainsPrefix("Mistake "));
}

}  // namespace
