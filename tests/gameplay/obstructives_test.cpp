/*
 * Checks stage obstructives through their manager: when the timed ones fire, what a continue, a
 * missing time list or an unknown type leads to, and what DoubtZeus and GrayCloud change on the
 * grid. Make installs a stage, sets the clock and builds the manager; Play then runs frames while
 * lowering m_battle.timeLeft and collects the firings, whereas Run leaves the clock alone. The
 * manager goes on reading m_battle after it is built, so a test can move battle time, which is
 * fTime minus timeLeft, just by writing timeLeft.
 */
#include "core/world.h"
#include "engine/log/log_capture.h"
#include "engine/render/material.h"
#include "gameplay/doubt_zeus.h"
#include "gameplay/gray_cloud.h"
#include "gameplay/obstructive_manager.h"
#include "gameplay/timer_obstructive.h"
#include "gameplay/zeus_state.h"
#include "tests/gameplay/item_battle_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace items_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Make has to run before Timed or Play, since both go through m_manager, which starts out null.
class ObstructivesTest : public ItemBattleTest {
protected:
    // The playing stage: a 4 x 3 grid of three types with the given clock and obstructive.
    static void PlayObstructive(eObstructiveType type, float fTime, std::vector<float> times,
                                int count) {
        auto stage = std::make_shared<CSV::CSVStage>();
        stage->id = 42;
        stage->fTime = fTime;
        stage->vSize = {4, 3};
        stage->iCharacterTypeMax = 3;
        stage->eObstructive = type;
        stage->fObstructiveTimeList = std::move(times);
        stage->iObstructiveCount = count;
        CStageManager::Instance().SetStagePlaying(std::move(stage));
    }

    // The timed obstructive the manager made.
    [[nodiscard]] CTimerObstructive& Timed() const {
        auto* timed = dynamic_cast<CTimerObstructive*>(m_manager->ObstructiveHandle());
        EXPECT_NE(timed, nullptr);
        return *timed;
    }

    // Frames of play: the clock runs down and the obstructive updates, as the playing state
    // does; a clock at zero ends play. Returns the battle times of the firings.
    std::vector<float> Play(double seconds, float fTime) {
        std::vector<float> fired;
        // Rounds to the nearest frame, so that floating point error cannot drop one: 59 s of 1/30
        // s frames gives 1770.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frame();
            m_battle.timeLeft -= static_cast<float>(kFrame);
            // Leaving before Update means nothing can fire once the clock is at zero. A longer
            // request is cut short: Play(21, 20) stops after about 20 s.
            if (m_battle.timeLeft <= 0) {
                break;
            }
            // A firing is recognised by the counter going up across Update, so it is recorded even
            // when it has no visible effect.
            const int before = Timed().TriggedTimes();
            m_manager->Update();
            if (Timed().TriggedTimes() != before) {
                // fTime must be the value given to Make, or the recorded times are shifted. The
                // clock carries over between calls, so a second Play continues the same battle.
                fired.push_back(fTime - m_battle.timeLeft);
            }
        }
        return fired;
    }

    // The clock is set before the manager is built, and the pending loads are answered before
    // BeginPlay. Calling this again replaces the manager, but the new one is constructed before
    // the old one is destroyed, so tests that do so call Dispose first.
    void Make(eObstructiveType type, float fTime, std::vector<float> times, int count) {
        PlayObstructive(type, fTime, std::move(times), count);
        m_battle.timeLeft = fTime;
        m_manager = std::make_unique<CObstructiveManager>(m_battle);
        Loads();
        m_manager->BeginPlay();
    }

    // Destroyed before m_battle, which belongs to the base class, so the manager never outlives
    // the battle it refers to.
    std::unique_ptr<CObstructiveManager> m_manager;
};

// Each firing comes in the first frame at or after its period has passed since the previous
// firing's frame (or since the start of the battle).
void ExpectFiredEvery(const std::vector<float>& fired, float first, float period,
                      std::size_t count) {
    // A wrong count ends this helper only; the calling test carries on.
    ASSERT_EQ(fired.size(), count);
    float previous = 0;
    for (std::size_t i = 0; i < fired.size(); ++i) {
        // Gaps are measured from the previous firing's actual frame, so lateness does not add up
        // against the limits. Each gap may be up to one frame long, plus a small allowance for
        // float rounding.
        const float due = i == 0 ? first : period;
        EXPECT_GE(fired[i] - previous, due - 1e-3f) << i;
        EXPECT_LT(fired[i] - previous, due + 1.0f / 30 + 1e-3f) << i;
        previous = fired[i];
    }
}

// The fields times and count go into the stage; first, period and firings are what the run is
// expected to show.
struct ScheduleCase {
    std::string name;
    eObstructiveType type;
    std::vector<float> times;
    int count;
    float first;
    float period;
    std::size_t firings;
};

TEST_F(ObstructivesTest, TimedObstructivesFireOnTheirScheduleOfBattleTime) {
    // With two times, the grey cloud and the chicken wait for the first and then repeat at the
    // difference: {10, 25} fires at about 10, 25 and 40 s. Each run has room for more firings than
    // expected, so it is the count that stops them: a chick every 8 s would otherwise fire again
    // at 32 s.
    const std::vector<ScheduleCase> cases = {
        {"chick every 8 s", eObstructiveType::ShuffleChick, {8}, 3, 8, 8, 3},
        {"grey cloud at 10 s, then every 15 s",
         eObstructiveType::GrayCloud,
         {10, 25},
         3,
         10,
         15,
         3},
        {"chicken at 6 s, then every 4 s", eObstructiveType::ShuffleChicken, {6, 10}, 3, 6, 4, 3},
        {"no firings allowed", eObstructiveType::ShuffleChick, {8}, 0, 8, 8, 0},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.type, 60, c.times, c.count);
        ExpectFiredEvery(Play(59, 60), c.first, c.period, c.firings);
        m_manager->Dispose();
    }
}

TEST_F(ObstructivesTest, ChickDrawsOneRandomPeriodForTheWholeBattle) {
    // A fixed seed makes the drawn period the same on every run.
    engine::Random::Seed(7);
    Make(eObstructiveType::ShuffleChick, 90, {10, 25}, 3);
    const float period = Timed().Duration();
    EXPECT_GE(period, 10);
    EXPECT_LE(period, 25);
    // Even the longest period fits three times, 3 * 25 = 75 s within 89 s. For the chick the two
    // times are the bounds of a random period, not a first wait and a later one.
    ExpectFiredEvery(Play(89, 90), period, period, 3);
}

TEST_F(ObstructivesTest, ContinueSetsTheBattleTimeBackSoTheNextFiringWaits) {
    Make(eObstructiveType::ShuffleChick, 20, {8}, 5);
    // The clock runs out at 20 s, after the firings at about 8 and 16 s.
    ExpectFiredEvery(Play(21, 20), 8, 8, 2);
    // The continue: 5 s on the clock, battle time back to 15, the next firing due at 24.
    m_battle.timeLeft = 5;
    // Play ends when the 5 s are used up, at battle time 20, still short of 24. The count of 5 is
    // not reached, so only the schedule holds the firing back.
    EXPECT_THAT(Play(6, 20), IsEmpty());
    EXPECT_EQ(Timed().TriggedTimes(), 2);
}

TEST_F(ObstructivesTest, TimedStageWithoutATimeListLogsAndNeverFires) {
    Make(eObstructiveType::GrayCloud, 60, {}, 3);
    EXPECT_TRUE(
        m_log.Contains(engine::LogLevel::Error,
                       "Stage 42 has no fObstructiveTimeList: its obstructive never fires"));
    EXPECT_THAT(Play(30, 60), IsEmpty());
    EXPECT_FALSE(CWorld::Instance().bGrayScale);
}

TEST_F(ObstructivesTest, UnknownObstructiveIsLoggedAndThePlayGoesOnWithout) {
    // The manager falls back to a CNoneObstructive object instead of a null handle, and reports
    // the type as None.
    Make(static_cast<eObstructiveType>(9), 60, {8}, 3);
    EXPECT_EQ(m_manager->ObstructiveType(), eObstructiveType::None);
    ASSERT_NE(m_manager->ObstructiveHandle(), nullptr);
    EXPECT_EQ(m_manager->ObstructiveHandle()->ClassName(), "CNoneObstructive");
    EXPECT_TRUE(
        m_log.Contains(engine::LogLevel::Error,
                       "Unknown obstructive type 9 of stage 42: the battle plays without one"));
}

class DoubtZeusTest : public ObstructivesTest {
protected:
    // The time list is empty and the count zero because this obstructive is set off by a mistake,
    // not by the clock. The manager exists before the grid does, so the matrix is put into
    // m_battle afterwards.
    DoubtZeusTest() {
        Make(eObstructiveType::DoubtZeus, 60, {}, 0);
        Build();
        m_battle.matrix = m_matrix.get();
    }
    // Updates the manager each frame without touching timeLeft, so these tests can never run out
    // of battle time.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frame();
            m_manager->Update();
        }
    }
    [[nodiscard]] CDoubtZeus& Zeus() const {
        return *dynamic_cast<CDoubtZeus*>(m_manager->ObstructiveHandle());
    }
    // A mistake as the play controller reports it: the grid raises it, the obstructive hears.
    void Mistake() {
        // Tapping two different types is what makes the mistake. The size check expects exactly
        // one recorded so far, so this works once per test.
        Tap(*Of(1)[0]);
        Tap(*Of(2)[0]);
        ASSERT_EQ(m_mistakes.size(), 1U);
        m_manager->Mistake(*m_mistakes[0]);
    }
};

TEST_F(DoubtZeusTest, MistakeAfterAClearBringsTheLastClearedTypeBackWithTheGod) {
    for (CCharacter* c : Of(0)) {
        Tap(*c);
    }
    ASSERT_EQ(GroupAt(0).GetCharacterLeft(), 0);
    // Gives the cleared characters time to finish before the mistake; they are still in the Remove
    // state when it comes.
    Run(2.5);
    Mistake();
    EXPECT_TRUE(m_log.Contains("Mistake CDoubtZeus"));
    EXPECT_EQ(Zeus().State(), CDoubtZeus::eState::ShowBG);
    EXPECT_TRUE(m_background.m_bStop);
    EXPECT_EQ(m_background.BackgroundColor(), CBackgroundGame::ZEUS_COLOR);

    Run(2 * kFrame);
    // The type is not back yet two frames into ShowBG; the revival comes with the change to the
    // DoubtZeus state.
    EXPECT_EQ(Of(0)[0]->eState(), eCharacterState::Remove);
    Run(2 * kFrame);
    EXPECT_EQ(Zeus().State(), CDoubtZeus::eState::DoubtZeus);
    EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 4);
    // The revived type no longer counts as the last one cleared.
    EXPECT_EQ(m_matrix->LastCharacterDone(), -1);
    for (CCharacter* c : Of(0)) {
        EXPECT_EQ(c->eState(), eCharacterState::DoubtZeus);
    }
    auto* revival =
        dynamic_cast<CZeusState*>(Of(0)[0]->GetFSM()->GetState(eCharacterState::DoubtZeus));
    ASSERT_NE(revival, nullptr);
    ASSERT_NE(revival->Zeus(), nullptr);
    EXPECT_EQ(revival->Zeus()->transform().Parent(), Of(0)[0]->transform());

    // The characters are idle again, with colour and rotation restored, before the obstructive
    // itself is done and lets the background move on.
    Run(0.8);
    for (CCharacter* c : Of(0)) {
        EXPECT_EQ(c->eState(), eCharacterState::Idle);
        EXPECT_EQ(c->icon()->GetColor(), engine::Color::White());
        EXPECT_EQ(c->transform()->LocalRotation(), engine::Quaternion::Identity());
    }
    Run(0.2);
    EXPECT_EQ(Zeus().State(), CDoubtZeus::eState::Done);
    EXPECT_FALSE(m_background.m_bStop);
}

TEST_F(DoubtZeusTest, MistakeBeforeAnyClearDoesNothingVisible) {
    Mistake();
    Run(1.5);
    EXPECT_EQ(Zeus().State(), CDoubtZeus::eState::None);
    EXPECT_FALSE(m_background.m_bStop);
    EXPECT_TRUE(InState(eCharacterState::DoubtZeus).empty());
}

class GrayCloudTest : public ObstructivesTest {
protected:
    GrayCloudTest() {
        Make(eObstructiveType::GrayCloud, 60, {20}, 2);
        Build();
        m_battle.matrix = m_matrix.get();
    }
    [[nodiscard]] CGrayCloud& Cloud() const {
        return *dynamic_cast<CGrayCloud*>(m_manager->ObstructiveHandle());
    }
    // Whether every visible character shows grey (or every one in colour).
    [[nodiscard]] bool AllGrey(float value) const {
        // Both pictures of a character must hold exactly the value, so a grid that is partly grey
        // fails for 0 and for 1 alike.
        for (CCharacter* c : All()) {
            if (c->icon()->material().GetFloat(engine::Material::kGrayScale) != value ||
                c->background()->material().GetFloat(engine::Material::kGrayScale) != value) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(GrayCloudTest, GreysWhenTheCloudHasCrossedAndUngreysAfterMoreThanFiveSecondsOfClock) {
    // 60 - 40 puts the battle at 20 s, exactly when the first firing is due, without playing the
    // frames before it.
    m_battle.timeLeft = 40;
    m_manager->Update();
    ASSERT_EQ(Timed().TriggedTimes(), 1);
    // The world flag goes up with the firing, while the characters keep their colour until the
    // cloud has crossed.
    EXPECT_TRUE(CWorld::Instance().bGrayScale);
    ASSERT_NE(Cloud().Cloud(), nullptr);
    EXPECT_EQ(Cloud().Cloud()->transform().Position(), CGrayCloud::m_vStartPos);
    EXPECT_TRUE(m_background.ImageGrayScale()->ActiveSelf());
    EXPECT_TRUE(AllGrey(0));

    // The cloud crosses in a second of play while the clock runs on.
    float greyAt = 0;
    // The bound ends the loop if the grid never turns grey; greyAt then stays 0 and the check
    // below fails.
    while (m_battle.timeLeft > 30) {
        Frame();
        if (AllGrey(1)) {
            greyAt = m_battle.timeLeft;
            break;
        }
        m_battle.timeLeft -= static_cast<float>(kFrame);
        m_manager->Update();
    }
    EXPECT_NEAR(greyAt, 39, 2 * kFrame);
    EXPECT_EQ(Cloud().State(), CGrayCloud::eState::Done);
    EXPECT_EQ(Cloud().Cloud(), nullptr);
    EXPECT_EQ(m_background.ImageGrayScale()->transform().LocalPosition(), engine::Vector3());

    // Exactly 5 s is not enough, 5.01 s is. The clock jumps with no frames in between, so it is
    // timeLeft, not frame time, that ends the grey. The next firing, due at 20 s left, is still
    // far off.
    m_battle.timeLeft = greyAt - 5;
    m_manager->Update();
    EXPECT_TRUE(AllGrey(1));
    m_battle.timeLeft = greyAt - 5.01f;
    m_manager->Update();
    EXPECT_TRUE(AllGrey(0));
    EXPECT_FALSE(CWorld::Instance().bGrayScale);
    EXPECT_FALSE(m_background.ImageGrayScale()->ActiveSelf());
}

TEST_F(GrayCloudTest, FiringWhileTheGridIsStillGreyIsSpent) {
    m_manager->Dispose();
    Make(eObstructiveType::GrayCloud, 60, {3}, 2);
    // Fires at 3 s, and the cloud's one-second crossing turns the grid grey at about 4 s.
    EXPECT_THAT(Play(4.5, 60), ElementsAre(testing::FloatNear(3, 0.05f)));
    ASSERT_TRUE(AllGrey(1));
    // The second firing, at 6 s, finds the grid grey: no cloud, no new grey.
    EXPECT_THAT(Play(2, 60), ElementsAre(testing::FloatNear(6, 0.1f)));
    EXPECT_EQ(Cloud().Cloud(), nullptr);
    // The grey from 4 s ends after more than 5 s of clock, and stays ended.
    Play(4, 60);
    EXPECT_TRUE(AllGrey(0));
    EXPECT_FALSE(CWorld::Instance().bGrayScale);
}

}  // namespace
}  // namespace items_test
