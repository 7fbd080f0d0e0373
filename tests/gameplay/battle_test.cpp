/*
 * Plays battles through simulated taps and frames and checks the states, screens, scores and saved
 * data that follow. Start brings a stage to play, taps reach the character grid through the
 * harness, and the controller moves on to Win or Lose. Tests then run frames until a screen opens,
 * with a limit so that a screen that never opens fails the test instead of hanging it. The
 * controller, score logic and player data are single shared instances, read directly for the
 * results. Grid and state objects belong to the current battle and must not be used after
 * EndBattle.
 */
#include "engine/core/time.h"
#include "engine/math/random.h"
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
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using battle_test::BattleTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Goes through the state manager, which is null once the battle has ended, so call this only
// between Start and EndBattle.
CGameWinState& WinState() {
    return *CGamePlayController::Instance().GameStateManager()->States().winState;
}
// Has the same limit as WinState: it needs a battle in progress.
CGameLoseState& LoseState() {
    return *CGamePlayController::Instance().GameStateManager()->States().loseState;
}

// Stage 1: three by two cells, two types of three, 30 s.
struct WinCase {
    const char* name;
    // Whether two characters of different types are tapped before the first clear.
    bool mistake;
    // Chain points of two clears, after a mistake or not: the chain restarts at a mistake.
    int chain;
    // The bonus for a battle without a mistake: 200000, or 0 after one.
    int perfect;
};

class BattleWinTest : public BattleTest, public testing::WithParamInterface<WinCase> {};

TEST_P(BattleWinTest, TapsReachTheClearScreenWithTheTotalScore) {
    const WinCase& c = GetParam();
    Start(1);
    // The first tap selects a type and the second hits another type, which is the mistake. It
    // drops the selection, so TapGroup(0) below taps its whole group from the beginning.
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
    // With 25.5 s left, for example, a perfect win scores 2000 + 200000 + 100000 + 2550 * 100 =
    // 557000. Truncating drops any part of a hundredth.
    const int expected =
        c.chain + c.perfect + 100000 + static_cast<int>(std::trunc(left * 100.0f)) * 100;

    // Taken in the winning frame, before more frames run, so that both delays below are measured
    // from the win.
    const float wonAt = engine::Time::GameTime();
    CTimeUpMediator& timeUp = *harness.TimeUp();
    ASSERT_TRUE(harness.RunUntil([&] { return timeUp.IsOpen(); }, Seconds(4)));
    // The tolerance is one and a half frames, since the banner can open only on a frame boundary.
    EXPECT_NEAR(engine::Time::GameTime() - wonAt, 2.5f, 0.05f);
    EXPECT_EQ(timeUp.Type(), CTimeUpMediator::eTimeUpType::GameClear);

    CGameClearMediator& clear = *WinState().ClearMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return clear.IsOpen(); }, Seconds(6)));
    // The count, then 1 s.
    EXPECT_NEAR(engine::Time::GameTime() - wonAt, 2.5f + CTimeUpMediator::WIN_COUNT_SECONDS + 1.0f,
                0.1f);
    EXPECT_FALSE(timeUp.IsOpen());
    // The screen must show the hand-computed total, and the next check ties it to the score logic
    // as well.
    EXPECT_EQ(clear.iScore(), expected);
    EXPECT_EQ(clear.iScore(), CScoreLogic::Instance().GetScore());
    EXPECT_EQ(CScoreLogic::Instance().GetChainPoint(), c.chain);
    EXPECT_THAT(m_ends, ElementsAre(true));
    // Winning stage 1 unlocks stage 2 and also selects it as the stage to play next.
    EXPECT_EQ(CPlayerData::Instance().iStageUnlocked, 2U);
    EXPECT_EQ(CPlayerData::Instance().iLastStageSelected, 2U);
}

// Both rows have the same chain points because the mistake comes before the first clear, when
// there is no chain to lose. Only the perfect bonus differs.
INSTANTIATE_TEST_SUITE_P(Stage1, BattleWinTest,
                         testing::Values(WinCase{"Perfect", false, 2000, 200000},
                                         WinCase{"AfterAMistake", true, 2000, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BattleTest, ExitBattleStoresTheBestScoreAndSaves) {
    Start(1);
    TapGroup(0);
    TapGroup(1);
    // Read at the win, while the battle is still running, to compare with what is saved after it.
    const int score = CScoreLogic::Instance().GetScore();
    ASSERT_GT(score, 0);
    harness.RunUntil([] { return WinState().ClearMediator()->IsOpen(); }, Seconds(8));
    EXPECT_EQ(engine::PlayerPrefs::GetString(LumoraPlayerPref::Score), "");

    // Ending the battle writes the score as stage, colon, score and semicolon, so a score of
    // 557000 on stage 1 is stored as 1:557000;
    harness.EndBattle();

    EXPECT_EQ(CPlayerData::Instance().GetScore(1), score);
    EXPECT_EQ(engine::PlayerPrefs::GetString(LumoraPlayerPref::Score),
              "1:" + std::to_string(score) + ";");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LumoraPlayerPref::StageUnlocked, 0), 2);
    // The controller lets go of the battle's objects, and the subscription made in Start goes with
    // them.
    EXPECT_EQ(Controller().GameStateManager(), nullptr);
    EXPECT_EQ(Controller().characterMatrix(), nullptr);
    EXPECT_TRUE(Controller().IsGameOver());
    EXPECT_FALSE(Controller().EventGameEnd.HasSubscribers());
}

TEST_F(BattleTest, ATimeOutOffersOneContinueThroughTheVideoThenEndsInGameOver) {
    Start(1);
    // One tap leaves a type half done, so that the continue has a selection to forget.
    TapIndex(FirstIndexOf(0));
    // The stage's clock runs for 30 s; the limit leaves a second to spare.
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(31)));
    EXPECT_THAT(m_ends, ElementsAre(false));
    EXPECT_EQ(harness.TimeUp()->Type(), CTimeUpMediator::eTimeUpType::GameOver);
    EXPECT_TRUE(harness.TimeUp()->IsOpen());

    CContinueMediator& offer = *LoseState().ContinueMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return offer.IsOpen(); }, Seconds(2)));
    EXPECT_FALSE(harness.TimeUp()->IsOpen());
    ASSERT_TRUE(offer.bContinueInteractable());

    CAdManager& ads = CAdManager::Instance();
    // The click starts the rewarded video and disables the button, so the offer cannot be taken
    // twice while the video is showing.
    offer.OnButtonContineClick();
    EXPECT_TRUE(Controller().bViewAds);
    EXPECT_FALSE(offer.bContinueInteractable());
    EXPECT_EQ(ads.RewardedVideo()->State(), CRewardedVideo::eState::Showing);

    // The video, then 2 s: play resumes with 5 s on the clock and the half-done type forgotten.
    ASSERT_TRUE(harness.RunUntilState(eGameState::Playing, Seconds(4)));
    EXPECT_FLOAT_EQ(Controller().fTimeLeft, 5.0f);
    // Counted by the fixture's subscription to EventContinue, so the continue was raised exactly
    // once.
    EXPECT_EQ(m_continues, 1);
    EXPECT_EQ(Matrix().LastCharacterDeleted(), nullptr);
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_FALSE(harness.TimeUp()->IsOpen());
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for 1 Reward"));

    // The second time-out skips the offer: the banner, then game over with no score.
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(6)));
    CGameOverMediator& over = *LoseState().GameOverMediator();
    // The offer is made once per battle, so this time the lose state goes from the banner straight
    // to the game-over screen.
    ASSERT_TRUE(harness.RunUntil([&] { return over.IsOpen(); }, Seconds(2)));
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_EQ(CScoreLogic::Instance().GetScore(), 0);
    // Each time-out raises the end event, so a battle that was continued and lost again reports
    // two losses.
    EXPECT_THAT(m_ends, ElementsAre(false, false));
}

TEST_F(BattleTest, AVideoClosedWithoutRewardEndsInGameOverAfterASecond) {
    Start(1);
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(31)));
    CContinueMediator& offer = *LoseState().ContinueMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return offer.IsOpen(); }, Seconds(2)));
    offer.OnButtonContineClick();
    // A few frames of the video pass before it is closed, too few for it to reach its reward.
    harness.RunFrames(3);
    CAdManager::Instance().RewardedVideo()->Close();

    CGameOverMediator& over = *LoseState().GameOverMediator();
    // The screen must still be closed at 0.9 s and open within the next 9 frames, which places the
    // delay at about one second.
    harness.RunSeconds(0.9);
    EXPECT_FALSE(over.IsOpen());
    ASSERT_TRUE(harness.RunUntil([&] { return over.IsOpen(); }, Seconds(0.3)));
    EXPECT_EQ(Controller().eState(), eGameState::Lose);
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_EQ(m_continues, 0);
}

struct GiveUpCase {
    const char* name;
    // The stage's score before the battle; negative for none.
    int before;
    // The saved score text expected after the battle, in the form stage:score;
    const char* stored;
};

class GiveUpTest : public BattleTest, public testing::WithParamInterface<GiveUpCase> {};

// A give-up scores 0 (the chain earned before it included), which counts only for a stage
// without a score.
TEST_P(GiveUpTest, GivingUpStoresZeroOnlyForAStageWithoutAScore) {
    const GiveUpCase& c = GetParam();
    // The earlier score is set before the stage starts, as if it came from a previous battle.
    if (c.before >= 0) {
        CPlayerData::Instance().SetScore(1, c.before);
    }
    Start(1);
    TapGroup(0);
    // Points really were earned before the time-out, so the score of 0 below comes from the loss
    // and not from an idle battle.
    ASSERT_EQ(CScoreLogic::Instance().GetChainPoint(), 1000);
    ASSERT_TRUE(harness.RunUntilState(eGameState::Lose, Seconds(31)));
    CContinueMediator& offer = *LoseState().ContinueMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return offer.IsOpen(); }, Seconds(2)));
    offer.OnButtonExitClick();
    // No frame runs between the click and this check: giving up opens the game-over screen within
    // the call.
    EXPECT_TRUE(LoseState().GameOverMediator()->IsOpen());
    EXPECT_EQ(CScoreLogic::Instance().GetScore(), 0);

    harness.EndBattle();
    EXPECT_EQ(engine::PlayerPrefs::GetString(LumoraPlayerPref::Score), c.stored);
}

// Without a score the 0 is stored, while an existing 1234 is kept because 0 does not beat it.
INSTANTIATE_TEST_SUITE_P(Stage1, GiveUpTest,
                         testing::Values(GiveUpCase{"NoScoreYet", -1, "1:0;"},
                                         GiveUpCase{"AScoreAlready", 1234, "1:1234;"}),
                         [](const auto& info) { return info.param.name; });

// Stage 3: four by three cells, three types of four, 40 s. The two worked examples of the
// scoring rules, played through taps, with 23.456 s left when the last tap lands.
struct ExampleCase {
    const char* name;
    // A mistake between the second and the third clear. After two clears only the third type
    // is left, so no tap can be a mistake there: the grid's OnMistake is raised instead, as a
    // tap on another type would raise it.
    bool mistake;
    // Chain points after the third clear.
    int chain;
    // Chain, time-left, bonus and perfect points added up.
    int total;
};

class ScoringExampleTest : public BattleTest, public testing::WithParamInterface<ExampleCase> {};

TEST_P(ScoringExampleTest, ThreeClearsWith23_456SecondsLeft) {
    const ExampleCase& c = GetParam();
    Start(3);
    ASSERT_EQ(Matrix().GetAllGroup().size(), 3U);
    TapGroup(0);
    TapGroup(1);
    ASSERT_EQ(CScoreLogic::Instance().GetChainPoint(), 2000);
    const auto& last = Matrix().GetAllGroup().at(2)->Characters();
    if (c.mistake) {
        Matrix().OnMistake.Invoke(*last.front());
    }
    // Taps all but the last character of the type. Writing the bound as i + 1 avoids subtracting
    // from an unsigned size.
    for (std::size_t i = 0; i + 1 < last.size(); ++i) {
        TapIndex(last[i]->Index());
    }
    // The frame of the last tap takes its time off the clock before the tap lands.
    Controller().fTimeLeft = 23.456f + engine::Time::DeltaTime();
    TapIndex(last.back()->Index());
    ASSERT_EQ(Controller().eState(), eGameState::Win);

    CScoreLogic& score = CScoreLogic::Instance();
    EXPECT_EQ(score.GetChainPoint(), c.chain);
    // 23.456 s hold 2345 whole hundredths at 100 points each; the remaining 0.6 of a hundredth
    // earns nothing.
    EXPECT_EQ(score.GetTimeLeftPoint(), 234500);
    EXPECT_EQ(score.GetBonusPoint(), 100000);
    EXPECT_EQ(score.GetPerfectPoint(), c.mistake ? 0 : 200000);
    EXPECT_EQ(score.GetScore(), c.total);
    CGameClearMediator& clear = *WinState().ClearMediator();
    ASSERT_TRUE(harness.RunUntil([&] { return clear.IsOpen(); }, Seconds(8)));
    EXPECT_EQ(clear.iScore(), c.total);
}

// Without a mistake the total is 4000 + 234500 + 100000 + 200000 = 538500. With one it is 2000 +
// 234500 + 100000 = 336500, as chain points and the perfect bonus are both lost.
INSTANTIATE_TEST_SUITE_P(Stage3, ScoringExampleTest,
                         testing::Values(ExampleCase{"NoMistake", false, 4000, 538500},
                                         ExampleCase{"AMistakeBeforeTheThirdClear", true, 2000,
                                                     336500}),
                         [](const auto& info) { return info.param.name; });

// The cells of the n-th group's characters, in list order.
std::vector<int> CellsOf(std::size_t n) {
    // Returns a copy of the indices, so the result stays usable whatever later taps do to the
    // grid's lists.
    std::vector<int> cells;
    for (const auto& c :
         CGamePlayController::Instance().characterMatrix()->GetAllGroup().at(n)->Characters()) {
        cells.push_back(c->Index());
    }
    return cells;
}

// Searches the groups, so a hidden character of a half-done type is still found. The result is
// null for a cell no listed character has; callers here dereference it, so they pass cells taken
// from CellsOf.
CCharacter* CharacterIn(int cell) {
    for (const auto& group : CGamePlayController::Instance().characterMatrix()->GetAllGroup()) {
        for (const auto& c : group->Characters()) {
            if (c->Index() == cell) {
                return c.get();
            }
        }
    }
    return nullptr;
}

// The same two characters touched in either order, to show that the touch index decides and not
// the position in the group.
struct FingersCase {
    const char* name;
    // Which of the first group's characters each finger lands on, by touch index.
    std::vector<std::size_t> fingers;
};

class TwoFingersTest : public BattleTest, public testing::WithParamInterface<FingersCase> {};

TEST_P(TwoFingersTest, FingersLandingInOneFrameHideInTouchIndexOrder) {
    Start(1);
    const std::vector<int> cells = CellsOf(0);
    ASSERT_EQ(cells.size(), 3U);
    std::vector<engine::Vector2> points;
    for (std::size_t finger : GetParam().fingers) {
        const int cell = cells.at(finger);
        // A cell index counts along the rows: with three columns, cell 4 is row 1, column 1.
        points.push_back(
            harness.CellScreenPoint(cell / Matrix().Column(), cell % Matrix().Column()));
    }
    // Both touches land in one frame, so nothing but their index separates them.
    harness.TapTogether(points);

    for (std::size_t finger : GetParam().fingers) {
        EXPECT_TRUE(CharacterIn(cells.at(finger))->IsHide()) << finger;
    }
    // The type is half done, and the last finger's character is the selection.
    EXPECT_EQ(Matrix().LastCharacterDeleted(), CharacterIn(cells.at(GetParam().fingers.back())));
    // Two of the type's three characters are hidden, and chain points come only with a full clear.
    EXPECT_EQ(CScoreLogic::Instance().GetChainPoint(), 0);
    EXPECT_FALSE(log.ContainsPrefix("Mistake "));
}

INSTANTIATE_TEST_SUITE_P(Stage1, TwoFingersTest,
                         testing::Values(FingersCase{"FirstThenSecond", {0, 1}},
                                         FingersCase{"SecondThenFirst", {1, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BattleTest, TwoFingersOnTwoTypesMakeTheSecondAMistake) {
    Start(1);
    const int first = CellsOf(0).front();
    const int other = CellsOf(1).front();
    std::vector<CCharacter*> mistakes;
    // Records which character the grid blames, not merely that a mistake happened.
    engine::Connection onMistake =
        Matrix().OnMistake.Connect([&](CCharacter& c) { mistakes.push_back(&c); });
    const int columns = Matrix().Column();
    harness.TapTogether({harness.CellScreenPoint(first / columns, first % columns),
                         harness.CellScreenPoint(other / columns, other % columns)});
    // The first finger selects its type, so the second, on another type, is the mistake. That
    // drops the selection and leaves the second character visible.
    EXPECT_THAT(mistakes, ElementsAre(CharacterIn(other)));
    EXPECT_EQ(Matrix().LastCharacterDeleted(), nullptr);
    EXPECT_FALSE(CharacterIn(other)->IsHide());
}

TEST_F(BattleTest, AFingerSlidingOverOtherCharactersTapsOnlyWhereItLanded) {
    Start(1);
    const std::vector<int> own = CellsOf(0);
    const std::vector<int> other = CellsOf(1);
    const int columns = Matrix().Column();
    auto at = [&](int cell) { return harness.CellScreenPoint(cell / columns, cell % columns); };
    // From the first character over one of another type and two of its own.
    harness.Slide({at(own[0]), at(other[0]), at(own[1]), at(own[2])});

    // If sliding counted as tapping, the other type's character would raise a mistake, or the
    // remaining two of its own type would be hidden and cleared. Only the landing point may act.
    EXPECT_TRUE(CharacterIn(own[0])->IsHide());
    EXPECT_FALSE(CharacterIn(other[0])->IsHide());
    EXPECT_FALSE(CharacterIn(own[1])->IsHide());
    EXPECT_FALSE(CharacterIn(own[2])->IsHide());
    EXPECT_EQ(Matrix().LastCharacterDeleted(), CharacterIn(own[0]));
    EXPECT_FALSE(log.ContainsPrefix("Mistake "));
    EXPECT_EQ(Controller().eState(), eGameState::Playing);
}

TEST_F(BattleTest, TheBotWinsTheLargestGrid) {
    Start(28);
    ASSERT_EQ(Matrix().Column() * Matrix().Row(), 42);
    CBattleBot bot(harness);
    ASSERT_TRUE(bot.PlayToWin(Seconds(59)));
    // One tap for each of the 42 cells, so the bot wasted none.
    EXPECT_EQ(bot.Taps(), 42);
    EXPECT_TRUE(Matrix().IsNoCharacter());
    EXPECT_FALSE(log.ContainsPrefix("Mistake "));
}

// A reaction time with the outcome and the number of presses it allows on a 30 s clock.
struct ReactionCase {
    const char* name;
    float reaction;
    eGameState end;
    int taps;
};

class BotReactionTest : public BattleTest, public testing::WithParamInterface<ReactionCase> {};

// Stage 1: six characters and 30 s. Each press comes `reaction` seconds after the start of play
// or the press before.
TEST_P(BotReactionTest, TheBotPressesOncePerReactionTime) {
    const ReactionCase& c = GetParam();
    Start(1);
    // The full clock is read before the bot acts, so the difference at the end is the time it
    // used.
    const float full = Controller().fTimeLeft;
    CBattleBot bot(harness, {.fMistakeRate = 0, .fReactionTime = c.reaction});
    // The 40 s limit is longer than the stage's clock, so the battle itself decides the end.
    EXPECT_EQ(bot.Play(Seconds(40)), c.end);
    EXPECT_EQ(bot.Taps(), c.taps);
    // Six presses at half-second steps use 3 s. The check is for wins only: in a loss the clock
    // runs on to 30 s after the last press at 28 s.
    if (c.end == eGameState::Win) {
        // The last press stops the clock.
        EXPECT_NEAR(full - Controller().fTimeLeft, c.reaction * static_cast<float>(c.taps), 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Stage1, BotReactionTest,
                         testing::Values(ReactionCase{"HalfASecond", 0.5f, eGameState::Win, 6},
                                         // Presses at 7, 14, 21 and 28 s; the clock ends at 30.
                                         ReactionCase{"TooSlow", 7.0f, eGameState::Lose, 4}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BattleTest, AnErringBotsMistakesAreTheGridsAndCostThePerfectBonus) {
    Start(3);
    int mistakes = 0;
    // An independent count from the grid to hold against the bot's own.
    engine::Connection onMistake = Matrix().OnMistake.Connect([&](CCharacter&) { ++mistakes; });
    CBattleBot bot(harness, {.fMistakeRate = 0.3f, .fReactionTime = 0});
    ASSERT_EQ(bot.Play(Seconds(40)), eGameState::Win);
    // Without at least one mistake the comparison below would be 0 against 0 and prove nothing.
    EXPECT_GT(bot.Mistakes(), 0);
    EXPECT_EQ(mistakes, bot.Mistakes());
    EXPECT_EQ(CScoreLogic::Instance().GetPerfectPoint(), 0);
}

TEST_F(BattleTest, ASeedReplaysAnErringBotsBattleExactly) {
    auto play = [this](std::uint64_t seed) {
        // Seeding comes before Start, so random numbers drawn while the stage is set up would be
        // repeated too, not only the bot's choices.
        engine::Random::Seed(seed);
        Start(3);
        CBattleBot bot(harness, {.fMistakeRate = 0.3f, .fReactionTime = 0.1f});
        const eGameState end = bot.Play(Seconds(40));
        // The cells tapped, the final state and the score together describe the battle, so
        // comparing two results compares all three at once.
        return std::pair(bot.TappedCells(), std::pair(end, CScoreLogic::Instance().GetScore()));
    };
    const auto first = play(7);
    const auto again = play(7);
    const auto other = play(8);
    EXPECT_EQ(first, again);
    // Only the tapped cells are compared here, because two different battles may still share an
    // outcome and a score.
    EXPECT_NE(first.first, other.first);
}

}  // namespace
