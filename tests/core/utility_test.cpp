/*
 * Tests stateless helpers through tables of cases: number and clock formatting, colour parsing,
 * the signed angle between vectors and the path of a diagonal over a grid. Each table feeds one
 * parameterised test, so a new case needs only a new row. The pointer test is the exception, as it
 * goes through a replaceable static function that has to be put back. The last test checks that a
 * second logging interface writes nothing to the engine's log.
 */
#include "core/utility.h"

#include "core/my_log.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct NumberCase {
    int value;
    const char* text;
};
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.value;
}

class FormatScore : public ::testing::TestWithParam<NumberCase> {};
TEST_P(FormatScore, PadsToSixDigits) {
    EXPECT_EQ(Utility::FormatScore(GetParam().value), GetParam().text);
}
// The width is a minimum: 1234567 keeps its seven digits. The sign is not counted, so -42 still
// gets six digits after the minus.
INSTANTIATE_TEST_SUITE_P(Scores, FormatScore,
                         ::testing::Values(NumberCase{0, "000000"}, NumberCase{1234, "001234"},
                                           NumberCase{999999, "999999"},
                                           NumberCase{1234567, "1234567"},
                                           NumberCase{-42, "-000042"}));

class FormatStage : public ::testing::TestWithParam<NumberCase> {};
TEST_P(FormatStage, PadsToThreeDigits) {
    EXPECT_EQ(Utility::FormatStage(GetParam().value), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Stages, FormatStage,
                         ::testing::Values(NumberCase{7, "007"}, NumberCase{0, "000"},
                                           NumberCase{42, "042"}, NumberCase{1000, "1000"}));

struct ClockCase {
    float time;
    const char* text;
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.time;
}

class FormatClock : public ::testing::TestWithParam<ClockCase> {};
TEST_P(FormatClock, ShowsSecondsModuloSixtyAndTruncatedHundredths) {
    EXPECT_EQ(Utility::FormatSS_MM(GetParam().time), GetParam().text);
}
// 65.257 leaves 5 after whole minutes are removed, and .257 is cut to 25. Truncation matters at
// 59.999, where rounding up would give a hundredths value of 100. NaN and infinity have no integer
// value and show as zero.
INSTANTIATE_TEST_SUITE_P(Times, FormatClock,
                         ::testing::Values(ClockCase{0.0F, "00:00"}, ClockCase{65.257F, "05:25"},
                                           ClockCase{9.5F, "09:50"}, ClockCase{59.999F, "59:99"},
                                           ClockCase{60.5F, "00:50"}, ClockCase{0.009F, "00:00"},
                                           ClockCase{std::nanf(""), "00:00"},
                                           ClockCase{INFINITY, "00:00"}));

struct ColorCase {
    const char* hex;
    engine::Color color;
    bool logsError;
};
// The quotes make the empty text and the one with a space readable in test output.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << '"' << c.hex << '"';
}

class HexToColor : public ::testing::TestWithParam<ColorCase> {};
TEST_P(HexToColor, ReadsRrGgBbAsAnOpaqueColour) {
    engine::LogCapture log;
    const engine::Color c = Utility::HexToColor(GetParam().hex);
    EXPECT_FLOAT_EQ(c.r, GetParam().color.r);
    EXPECT_FLOAT_EQ(c.g, GetParam().color.g);
    EXPECT_FLOAT_EQ(c.b, GetParam().color.b);
    EXPECT_FLOAT_EQ(c.a, 1.0F);
    const std::string error =
        std::string("HexToColor: \"") + GetParam().hex + "\" is not an RRGGBB colour";
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, error), GetParam().logsError);
    // Checking the number of lines as well rules out a second message, or a warning in the cases
    // that should be silent.
    EXPECT_EQ(log.Lines().size(), GetParam().logsError ? 1U : 0U);
}

constexpr engine::Color kWhite = engine::Color::White();
// The hex pair 80 is 128, so the green part is 128/255 and not exactly one half.
constexpr engine::Color kOrange{1.0F, 128.0F / 255.0F, 0.0F};

// An empty text or a single "0" gives white without a message, while other malformed texts give
// white and an error, even "00". Two extra digits are accepted but ignored, so AA does not change
// the alpha. "FF 000" has six characters, but its middle pair is a space and a digit, which a
// lenient number parser would accept.
INSTANTIATE_TEST_SUITE_P(
    Cells, HexToColor,
    ::testing::Values(ColorCase{"FF8000", kOrange, false}, ColorCase{"ff8000", kOrange, false},
                      ColorCase{"FF8000AA", kOrange, false},
                      ColorCase{"000000", engine::Color::Black(), false},
                      ColorCase{"1A2B3C", {26 / 255.0F, 43 / 255.0F, 60 / 255.0F}, false},
                      ColorCase{"", kWhite, false}, ColorCase{"0", kWhite, false},
                      ColorCase{"FF80", kWhite, true}, ColorCase{"#FF8000", kWhite, true},
                      ColorCase{"GG0000", kWhite, true}, ColorCase{"FF 000", kWhite, true},
                      ColorCase{"00", kWhite, true}));

struct AngleCase {
    engine::Vector2 a;
    engine::Vector2 b;
    float degrees;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ")";
}

class AngleBetweenVector2 : public ::testing::TestWithParam<AngleCase> {};
TEST_P(AngleBetweenVector2, IsPositiveCounterClockwiseFromAToB) {
    EXPECT_NEAR(Utility::AngleBetweenVector2(GetParam().a, GetParam().b), GetParam().degrees, 1e-4);
}
// Only directions count, so (3, 0) is at 0 degrees to (1, 0). From (1, 1) at 45 degrees to (-1, 1)
// at 135 the result is 90. Opposite vectors give 180 rather than -180, and a zero vector gives 0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AngleBetweenVector2,
    ::testing::Values(AngleCase{{1, 0}, {0, 1}, 90}, AngleCase{{0, 1}, {1, 0}, -90},
                      AngleCase{{1, 0}, {3, 0}, 0}, AngleCase{{1, 0}, {-2, 0}, 180},
                      AngleCase{{1, 1}, {-1, 1}, 90}, AngleCase{{1, 0}, {1, -1}, -45},
                      AngleCase{{0, 0}, {1, 0}, 0}));

// The limits are the last valid indexes, not sizes. In the points x is the row and y the column,
// and i is the row where the diagonal starts in column 0.
struct DiagonalCase {
    int maxRow;
    int maxCol;
    int i;
    int count;
    engine::Vector2 start1, end1, start2, end2;
};
void PrintTo(const DiagonalCase& c, std::ostream* os) {
    *os << "maxRow " << c.maxRow << " maxCol " << c.maxCol << " i " << c.i;
}

class CalculatorShootingStar : public ::testing::TestWithParam<DiagonalCase> {};
TEST_P(CalculatorShootingStar, SplitsTheWrappingDiagonalIntoSegments) {
    const auto& d = GetParam();
    // The outputs start with values that no case expects, so one that is left unwritten fails the
    // test. Even with a single segment, the second pair has to be set to zero.
    int count = -1;
    engine::Vector2 start1{9, 9}, end1{9, 9}, start2{9, 9}, end2{9, 9};
    Utility::CalculatorShootingStar(d.maxRow, d.maxCol, d.i, count, start1, end1, start2, end2);
    EXPECT_EQ(count, d.count);
    EXPECT_EQ(start1, d.start1);
    EXPECT_EQ(end1, d.end1);
    EXPECT_EQ(start2, d.start2);
    EXPECT_EQ(end2, d.end2);
}
// The diagonal moves one row and one column at a time and wraps to row 0 when i + maxCol exceeds
// maxRow. With limits 3 and 4 and i = 1 it runs from (1, 0) to (3, 2), then from (0, 3) to (1, 4),
// so each column is crossed once. With limits 5 and 2, i = 3 ends exactly on the last row and
// needs one segment, but i = 4 needs two. A segment of one cell has equal ends.
INSTANTIATE_TEST_SUITE_P(Grids, CalculatorShootingStar,
                         ::testing::Values(
                             // Four rows, five columns.
                             DiagonalCase{3, 4, 1, 2, {1, 0}, {3, 2}, {0, 3}, {1, 4}},
                             DiagonalCase{3, 4, 0, 2, {0, 0}, {3, 3}, {0, 4}, {0, 4}},
                             DiagonalCase{3, 4, 3, 2, {3, 0}, {3, 0}, {0, 1}, {3, 4}},
                             // Six rows, three columns: the upper diagonals fit without wrapping.
                             DiagonalCase{5, 2, 1, 1, {1, 0}, {3, 2}, {0, 0}, {0, 0}},
                             DiagonalCase{5, 2, 3, 1, {3, 0}, {5, 2}, {0, 0}, {0, 0}},
                             DiagonalCase{5, 2, 4, 2, {4, 0}, {5, 1}, {0, 2}, {0, 2}}));

TEST(Utility, PointerOverUiIsFalseUntilTheUiInstallsItsTest) {
    EXPECT_FALSE(Utility::IsPointerOverUIObject(0));
    Utility::SetPointerOverUITest([](int touchId) { return touchId == 3; });
    EXPECT_TRUE(Utility::IsPointerOverUIObject(3));
    EXPECT_FALSE(Utility::IsPointerOverUIObject(0));
    // Puts the static function back to empty, so that other tests in the same process do not see
    // it; an empty one means false.
    Utility::SetPointerOverUITest(nullptr);
    EXPECT_FALSE(Utility::IsPointerOverUIObject(3));
}

TEST(MyLog, DiscardsEverything) {
    engine::LogCapture log;
    MyLog::Log("info");
    MyLog::LogWarning("warning");
    MyLog::LogError("error");
    MyLog::DebugVector3({1, 2, 3});
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
