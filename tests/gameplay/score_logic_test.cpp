/*
 * Checks the scoring of a battle: the chain grows with each clear and is halved by a mistake, and
 * Win adds points for time left, a bonus and a perfect award, then logs the sum. The score object
 * is a singleton that outlives each test, so the fixture calls BeginBattle first and captures the
 * log for the exact lines. Tests drive it with strings of moves or a chain set directly, and
 * tables of cases cover halving, ordinary wins and clocks too large for an int.
 */
#include "gameplay/score_logic.h"

#include "engine/log/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class ScoreLogicTest : public ::testing::Test {
protected:
    CScoreLogic& score = CScoreLogic::Instance();
    engine::LogCapture log;

    // Without this, the chain and the mistake flag left by the previous test would carry over into
    // the next one.
    ScoreLogicTest() { score.BeginBattle(); }

    // 'C' clears a type, 'M' is a mistake, 'L' a time-out.
    void Play(const std::string& moves) {
        // Other letters are skipped, and an empty string plays nothing.
        for (char move : moves) {
            if (move == 'C') {
                score.ClearCharacterType(1);
            } else if (move == 'M') {
                score.Mistake(1);
            } else if (move == 'L') {
                score.Lose();
            }
        }
    }

    // Returns the running chain, not the amount each clear added. It does not reset first, so it
    // can carry on after a mistake.
    std::vector<int> ChainAfterEachClear(int clears) {
        std::vector<int> chain;
        for (int i = 0; i < clears; ++i) {
            score.ClearCharacterType(static_cast<unsigned int>(i + 1));
            chain.push_back(score.GetChainPoint());
        }
        return chain;
    }
};

TEST_F(ScoreLogicTest, ConsecutiveClearsWalkTheChainTable) {
    // The amounts added are 1000, 1000, 2000, 4000 and so on up to 128000, so from the second
    // clear on the chain doubles.
    EXPECT_THAT(ChainAfterEachClear(9),
                ElementsAre(1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000));
}

TEST_F(ScoreLogicTest, AMistakeHalvesTheChainAndRestartsTheTable) {
    Play("CCC");
    score.Mistake(3);
    EXPECT_EQ(score.GetChainPoint(), 2000);
    // After the mistake the additions begin again at 1000, 1000, 2000 on top of the 2000 that was
    // kept.
    EXPECT_THAT(ChainAfterEachClear(3), ElementsAre(3000, 4000, 6000));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Mistake 2000"));
}

struct HalvingCase {
    int chain;
    std::vector<int> afterEachMistake;
};

class HalvingTest : public ScoreLogicTest, public ::testing::WithParamInterface<HalvingCase> {};

TEST_P(HalvingTest, EachMistakeHalvesTruncatingAndLogsTheNewChain) {
    // Sets the chain directly, so odd values that clears cannot produce are covered too. It logs
    // nothing, which the exact comparison of lines below depends on.
    score.SetChainPoint(GetParam().chain);
    std::vector<int> chain;
    std::vector<std::string> lines;
    for (int expected : GetParam().afterEachMistake) {
        score.Mistake(2);
        chain.push_back(score.GetChainPoint());
        lines.push_back("Mistake " + std::to_string(expected));
    }
    EXPECT_EQ(chain, GetParam().afterEachMistake);
    EXPECT_THAT(log.Texts(), ElementsAreArray(lines));
}

// Integer halving drops the remainder: 125 gives 62, 31, 15. A chain of 1 falls to 0 and stays
// there, and each mistake is still logged.
INSTANTIATE_TEST_SUITE_P(Chains, HalvingTest,
                         ::testing::Values(HalvingCase{3000, {1500, 750}}, HalvingCase{1, {0, 0}},
                                           HalvingCase{125, {62, 31, 15}}, HalvingCase{0, {0}}));

TEST_F(ScoreLogicTest, EveryChangeOfTheChainIsAnnouncedWithTheNewValueInPlace) {
    std::vector<int> seen;
    engine::Connection connection =
        score.OnScoreChange.Connect([&] { seen.push_back(score.GetChainPoint()); });
    Play("CCM");
    score.SetChainPoint(7);
    score.Win(12.0f);
    score.Lose();
    // Two clears, a halving and the direct set make four calls. Win and Lose leave the chain alone
    // and announce nothing.
    EXPECT_THAT(seen, ElementsAre(1000, 2000, 1000, 7));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in its suite.
struct WinCase {
    const char* name;
    std::string moves;
    float timeLeft;
    std::string line;
    int timeLeftPoint;
    int bonus;
    int perfect;
    int total;
};

class WinTest : public ScoreLogicTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, AddsTheEndOfStagePartsAndLogsTheSum) {
    const WinCase& c = GetParam();
    Play(c.moves);
    // Drops the lines logged by mistakes among the moves, so that only Win's own line is compared.
    log.Clear();
    score.Win(c.timeLeft);
    EXPECT_THAT(log.Texts(), ElementsAre(c.line));
    EXPECT_EQ(score.GetTimeLeftPoint(), c.timeLeftPoint);
    EXPECT_EQ(score.GetBonusPoint(), c.bonus);
    EXPECT_EQ(score.GetPerfectPoint(), c.perfect);
    EXPECT_EQ(score.GetScore(), c.total);
    // The total must also equal the sum of the parts, which ties the chain to the score without a
    // column of its own.
    EXPECT_EQ(score.GetScore(), score.GetChainPoint() + c.timeLeftPoint + c.bonus + c.perfect);
}

// Time points are whole hundredths times 100: 23.456 s gives 2345, so 234500. The bonus needs
// strictly more than 10 s, and any mistake or time-out loses the perfect award. With CCMC the
// chain goes 1000, 2000, 1000, 2000; a time-out, unlike a mistake, does not halve it.
INSTANTIATE_TEST_SUITE_P(
    Battles, WinTest,
    ::testing::Values(WinCase{"ThreeClearsNoMistake", "CCC", 23.456f,
                              "4000 + (23.456*100=234500) + 100000 + 200000 = 538500", 234500,
                              100000, 200000, 538500},
                      WinCase{"MistakeBeforeTheThirdClear", "CCMC", 23.456f,
                              "2000 + (23.456*100=234500) + 100000 + 0 = 336500", 234500, 100000, 0,
                              336500},
                      WinCase{"ExactlyTenSecondsHasNoBonus", "C", 10.0f,
                              "1000 + (10*100=100000) + 0 + 200000 = 301000", 100000, 0, 200000,
                              301000},
                      WinCase{"TenOhOneHasTheBonus", "C", 10.01f,
                              "1000 + (10.01*100=100100) + 100000 + 200000 = 401100", 100100,
                              100000, 200000, 401100},
                      WinCase{"HundredthsAreTruncated", "", 0.019f,
                              "0 + (0.019*100=100) + 0 + 200000 = 200100", 100, 0, 200000, 200100},
                      WinCase{"TimedOutAndContinuedHasNoPerfect", "CCL", 5.0f,
                              "2000 + (5*100=50000) + 0 + 0 = 52000", 50000, 0, 0, 52000}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreLogicTest, TimeLeftPointsAreWholeHundredthsTimesAHundred) {
    for (int i = 0; i <= 6000; ++i) {
        // Steps that are not whole hundredths cover about 64 s of clock values, many of them not
        // exact in a float.
        const float t = static_cast<float>(i) * 0.0107f;
        score.ResetScore();
        score.Win(t);
        const int points = score.GetTimeLeftPoint();
        ASSERT_EQ(points % 100, 0) << t;
        // Truncation may lose up to one hundredth, so the points may differ from the exact product
        // by no more than that.
        ASSERT_LE(std::abs(points / 100.0 - static_cast<double>(t) * 100.0), 1.0) << t;
    }
}

struct AbsurdClockCase {
    const char* name;
    float timeLeft;
    int timeLeftPoint;
    int total;
};

class AbsurdClockTest : public ScoreLogicTest,
                        public ::testing::WithParamInterface<AbsurdClockCase> {};

// Points that do not fit an int are held at the largest multiple of 100 that does, the total
// saturates, and the clock is reported.
TEST_P(AbsurdClockTest, HoldsThePointsInsideAnIntAndWarns) {
    // A chain that is not zero shows that it is still counted when the time points are held at a
    // limit.
    score.SetChainPoint(1000);
    score.Win(GetParam().timeLeft);
    EXPECT_EQ(score.GetTimeLeftPoint(), GetParam().timeLeftPoint);
    EXPECT_EQ(score.GetScore(), GetParam().total);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Warning);
    // The warning comes first, followed by the usual line with the sum.
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The largest int is 2147483647, so this is the highest multiple of 100 that fits.
constexpr int kMaxPoints = 2147483600;
constexpr int kIntMax = std::numeric_limits<int>::max();

// A million seconds would be worth 10000000000 points, and the other parts then push the total to
// the int limit. A negative clock earns no bonus, so only 1000 + 200000 is added to the lower
// limit. NaN counts as no time and no bonus, leaving 201000.
INSTANTIATE_TEST_SUITE_P(
    Clocks, AbsurdClockTest,
    ::testing::Values(
        AbsurdClockCase{"AMillionSeconds", 1e6f, kMaxPoints, kIntMax},
        AbsurdClockCase{"Infinity", std::numeric_limits<float>::infinity(), kMaxPoints, kIntMax},
        AbsurdClockCase{"NegativeHuge", -1e12f, -kMaxPoints, -kMaxPoints + 1000 + 200000},
        AbsurdClockCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0, 201000}),
    [](const ::testing::TestParamInfo<AbsurdClockCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ScoreLogicTest, TheLargestClockThatFitsIsKeptExactly) {
    // 214748 * 10000 = 2147480000 still fits, so there is no warning. The total saturates all the
    // same once the bonus and perfect award are added, and that alone is not reported.
    score.Win(214748.0f);
    EXPECT_EQ(score.GetTimeLeftPoint(), 2147480000);
    EXPECT_EQ(score.GetScore(), kIntMax);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ScoreLogicTest, ATenthClearInARowRepeatsTheLastEntry) {
    // Clears ten and eleven each add 128000 again, giving 512000.
    EXPECT_EQ(ChainAfterEachClear(11).back(), 256000 + 2 * 128000);
}

TEST_F(ScoreLogicTest, ResetStartsTheNextBattleFromNothing) {
    Play("CCCM");
    score.Win(30.0f);
    ASSERT_GT(score.GetScore(), 0);

    score.ResetScore();
    EXPECT_EQ(score.GetScore(), 0);
    EXPECT_EQ(score.GetChainPoint(), 0);
    EXPECT_EQ(score.GetTimeLeftPoint(), 0);
    EXPECT_EQ(score.GetBonusPoint(), 0);
    EXPECT_EQ(score.GetPerfectPoint(), 0);
    // The mistake flag and the chain count are gone too.
    EXPECT_THAT(ChainAfterEachClear(2), ElementsAre(1000, 2000));
    score.Win(1.0f);
    EXPECT_EQ(score.GetPerfectPoint(), CScoreLogic::PerfectPoint);
}

TEST_F(ScoreLogicTest, BeginBattleResetsLikeResetScore) {
    Play("CL");
    score.Win(20.0f);
    score.BeginBattle();
    EXPECT_EQ(score.GetScore(), 0);
    // With no time left and no bonus, the perfect award is all that remains, so the chain and the
    // earlier time-out must both be gone.
    score.Win(0.0f);
    EXPECT_EQ(score.GetScore(), CScoreLogic::PerfectPoint);
}

}  // namespace
