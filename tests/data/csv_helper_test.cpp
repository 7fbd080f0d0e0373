/*
 * Fixes how the text of a single cell turns into numbers, lists, vectors and colours, and which
 * malformed texts are tolerated. Plain numbers fall back to 0, and list items do so one by one,
 * keeping their place. Composite values with the wrong number of pieces give a zero value, an
 * empty list or no value, depending on the function, and some of them also log an error. The last
 * part tests the number readers beneath the helpers, where a refusal can be told apart from a real
 * 0.
 */
#include "data/csv_helper.h"

#include "data/csv_number.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::string_view Tilde = "~";

// The text is printed through PrintToString so that tabs and carriage returns show as escapes in a
// failure message.
struct IntCase {
    const char* text;
    std::int32_t expected;
    friend void PrintTo(const IntCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.text);
    }
};

class GetInt32Cases : public testing::TestWithParam<IntCase> {};

// White space around the number and one leading sign are accepted, but what remains must be a
// number to its last character: "1.5" and "3x" give 0, not 1 and 3.
TEST_P(GetInt32Cases, ReadsSignedDecimalOrGivesZero) {
    EXPECT_EQ(CSVHelper::GetInt32(GetParam().text), GetParam().expected) << GetParam().text;
}

// 2147483648 is one above the largest value and gives 0 instead of wrapping to a negative number.
// The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit in
// a 32-bit int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(Cells, GetInt32Cases,
                         testing::Values(IntCase{"42", 42}, IntCase{"  -7\t", -7}, IntCase{"+5", 5},
                                         IntCase{"12\r", 12}, IntCase{"", 0}, IntCase{"abc", 0},
                                         IntCase{"3x", 0}, IntCase{"1.5", 0}, IntCase{"+-3", 0},
                                         IntCase{"2147483647", 2147483647},
                                         IntCase{"2147483648", 0},
                                         IntCase{"-2147483648", -2147483647 - 1},
                                         IntCase{"0x10", 0}, IntCase{"1 2", 0}));

// Out-of-range text gives 0 and is not cut down to the type: "32768" as a 16-bit number is 0, not
// -32768, and "-1" as unsigned is 0, not 4294967295.
TEST(CSVHelper, UnsignedAndNarrowTypesRefuseSignsAndOverflow) {
    EXPECT_EQ(CSVHelper::GetUInt32("4294967295"), 4294967295u);
    EXPECT_EQ(CSVHelper::GetUInt32("4294967296"), 0u);
    EXPECT_EQ(CSVHelper::GetUInt32("-1"), 0u);
    EXPECT_EQ(CSVHelper::GetUInt32(" 9 "), 9u);
    EXPECT_EQ(CSVHelper::GetInt16("32767"), 32767);
    EXPECT_EQ(CSVHelper::GetInt16("32768"), 0);
    EXPECT_EQ(CSVHelper::GetUInt16("65535"), 65535);
    EXPECT_EQ(CSVHelper::GetUInt16("65536"), 0);
    EXPECT_EQ(CSVHelper::GetByte("255"), 255);
    EXPECT_EQ(CSVHelper::GetByte("256"), 0);
}

struct FloatCase {
    const char* text;
    float expected;
    friend void PrintTo(const FloatCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.text);
    }
};

class GetSingleCases : public testing::TestWithParam<FloatCase> {};

// The decimal separator is a point only, so "1,5" is refused as a whole and gives 0, not 1. Words
// such as "nan" and "inf", and values too large for a float such as "1e999", give 0 too, so no
// non-finite number gets into a table this way.
TEST_P(GetSingleCases, ReadsPointDecimalsWhateverTheLocale) {
    EXPECT_FLOAT_EQ(CSVHelper::GetSingle(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cells, GetSingleCases,
                         testing::Values(FloatCase{"1.5", 1.5f}, FloatCase{" -0.25 ", -0.25f},
                                         FloatCase{"+2", 2.0f}, FloatCase{".5", 0.5f},
                                         FloatCase{"30\r", 30.0f}, FloatCase{"1,5", 0.0f},
                                         FloatCase{"", 0.0f}, FloatCase{"nan", 0.0f},
                                         FloatCase{"inf", 0.0f}, FloatCase{"1e999", 0.0f},
                                         FloatCase{"-", 0.0f}, FloatCase{"1.5s", 0.0f}));

TEST(CSVHelper, GetDoubleAllowsNoWhiteSpace) {
    EXPECT_DOUBLE_EQ(CSVHelper::GetDouble("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(CSVHelper::GetDouble(" 2.5"), 0.0);
    EXPECT_DOUBLE_EQ(CSVHelper::GetDouble("0.1"), static_cast<double>(0.1f));
}

// The cell is compared with "0" exactly and is not trimmed, so a blank cell, " 0" and even "false"
// are true.
TEST(CSVHelper, BooleanIsFalseOnlyForExactlyZero) {
    EXPECT_FALSE(CSVHelper::GetBoolean("0"));
    EXPECT_TRUE(CSVHelper::GetBoolean(""));
    EXPECT_TRUE(CSVHelper::GetBoolean(" 0"));
    EXPECT_TRUE(CSVHelper::GetBoolean("false"));
    EXPECT_TRUE(CSVHelper::GetBoolean("1"));
}

// A text with n separators gives n + 1 items, so positions are kept: "3~~5" is {3, 0, 5} and the
// empty text is {0}, not an empty list. A bad or overflowing item becomes 0 by itself; 300 as a
// byte is 0, not the wrapped 44.
TEST(CSVHelper, EverySeparatorOfAListCounts) {
    EXPECT_EQ(CSVHelper::TransStrToIntList("", Tilde), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(CSVHelper::TransStrToIntList("3~~5", Tilde), (std::vector<std::int32_t>{3, 0, 5}));
    EXPECT_EQ(CSVHelper::TransStrToIntList("6~x~-2\r", Tilde),
              (std::vector<std::int32_t>{6, 0, -2}));
    EXPECT_EQ(CSVHelper::TransStrToUintList("1~-1~7~", Tilde),
              (std::vector<std::uint32_t>{1, 0, 7, 0}));
    EXPECT_EQ(CSVHelper::TransStrToByteList("1~300", Tilde), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(CSVHelper::TransStrToFloatList("8", Tilde), (std::vector<float>{8.0f}));
    EXPECT_EQ(CSVHelper::TransStrToFloatList(" 10 ~25.5", Tilde),
              (std::vector<float>{10.0f, 25.5f}));
    EXPECT_EQ(CSVHelper::TransStrToDoubleList("0.5;2", ";"), (std::vector<double>{0.5, 2.0}));
    // Each character of the separator text splits on its own, so "~," cuts at a tilde as well as
    // at a comma.
    EXPECT_EQ(CSVHelper::TransStrToIntList("1~2,3", "~,"), (std::vector<std::int32_t>{1, 2, 3}));
}

// Here a blank cell gives no items, unlike the number lists, where it gives one 0. A trailing
// separator still adds an empty item, and spaces inside an item are kept.
TEST(CSVHelper, StringListDropsQuotesAndIsEmptyForABlankCell) {
    EXPECT_TRUE(CSVHelper::TransStrToStringList(" \r", Tilde).empty());
    EXPECT_EQ(CSVHelper::TransStrToStringList("\"a\"~b c~", Tilde),
              (std::vector<std::string>{"a", "b c", ""}));
}

// The ends may come in either order and both are included; the result is always ascending, so
// "5~3" gives 3, 4, 5. A single number is not a range: it gives an empty list and an error.
TEST(CSVHelper, RangeListsEveryNumberBetweenTheEnds) {
    EXPECT_EQ(CSVHelper::TransRangeStrToUintList("5~3", Tilde),
              (std::vector<std::uint32_t>{3, 4, 5}));
    EXPECT_EQ(CSVHelper::TransRangeStrToUintList("7~7", Tilde), (std::vector<std::uint32_t>{7}));
    engine::LogCapture capture;
    EXPECT_TRUE(CSVHelper::TransRangeStrToUintList("5", Tilde).empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 " Key: TransRangeStrToUintList error,list.count = 0"));
}

// The range 0~4294967295 holds 2^32 numbers, a count that wraps to 0 in 32 bits, so the length
// check must not be done with a 32-bit count.
TEST(CSVHelper, HugeRangesAreRefusedInsteadOfFillingMemory) {
    engine::LogCapture capture;
    EXPECT_TRUE(CSVHelper::TransRangeStrToUintList("1~4000000000", Tilde).empty());
    EXPECT_TRUE(CSVHelper::TransRangeStrToUintList("0~4294967295", Tilde).empty());
    EXPECT_EQ(capture.Count(" Key: TransRangeStrToUintList error,range too long:0~4294967295"), 1);
    // A short range ending at the largest value must stop there: a 32-bit counter tested with
    // "less than or equal" would wrap to 0 and never finish.
    EXPECT_EQ(CSVHelper::TransRangeStrToUintList("4294967295~4294967294", Tilde),
              (std::vector<std::uint32_t>{4294967294u, 4294967295u}));
}

// A plain "0" is the accepted short form of the zero vector. Three pieces also give the zero
// vector, but with an error, so only the log tells the two apart.
TEST(CSVHelper, Vector2NeedsExactlyTwoPieces) {
    EXPECT_EQ(CSVHelper::TransToVector2("0", Tilde), engine::Vector2{});
    EXPECT_EQ(CSVHelper::TransToVector2(" 1.5 ~ -2 ", Tilde), (engine::Vector2{1.5f, -2.0f}));
    engine::LogCapture capture;
    EXPECT_EQ(CSVHelper::TransToVector2("1~2~3", Tilde), engine::Vector2{});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 " Key: TransToVector2 error,strs.Length != 2:1~2~3"));
}

// Two pieces leave z at 0, and a piece that is not a number becomes 0 while the others are kept.
// One piece other than "0" gives no value at all, which lets the caller tell a malformed cell from
// a real zero vector.
TEST(CSVHelper, Vector3TakesZeroOrTwoOrThreePieces) {
    EXPECT_EQ(CSVHelper::TransToVector3("0", Tilde), engine::Vector3{});
    EXPECT_EQ(CSVHelper::TransToVector3("0\r", Tilde), engine::Vector3{});
    EXPECT_EQ(CSVHelper::TransToVector3("1~2", Tilde), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(CSVHelper::TransToVector3("1 ~ 2 ~ 3\r", Tilde), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(CSVHelper::TransToVector3("-2.2~x", Tilde), (engine::Vector3{-2.2f, 0, 0}));
    EXPECT_FALSE(CSVHelper::TransToVector3("5", Tilde).has_value());
    EXPECT_FALSE(CSVHelper::TransToVector3("", Tilde).has_value());
}

TEST(CSVHelper, Vector4AndRectNeedFourPieces) {
    EXPECT_EQ(CSVHelper::TransToVector4("1~2~3~4", Tilde), (CSVHelper::Vector4{1, 2, 3, 4}));
    engine::LogCapture capture;
    EXPECT_EQ(CSVHelper::TransToVector4("1~2", Tilde), CSVHelper::Vector4{});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 " Key: TransToVector4 error,strs.Length != 4:1~2"));
    // Empties the capture so that the final check sees only the TransToRect calls: unlike
    // TransToVector4, they log nothing for a wrong number of pieces.
    capture.Clear();
    CSVHelper::Rect rect = CSVHelper::TransToRect("1~2~30~40", Tilde);
    EXPECT_EQ(rect.x, 1);
    EXPECT_EQ(rect.y, 2);
    // The third piece is the height and the fourth the width, not the other way round.
    EXPECT_EQ(rect.height, 30);
    EXPECT_EQ(rect.width, 40);
    EXPECT_EQ(CSVHelper::TransToRect("1~2~3", Tilde), CSVHelper::Rect{});
    EXPECT_EQ(CSVHelper::TransToRect("0", Tilde), CSVHelper::Rect{});
    EXPECT_TRUE(capture.Lines().empty());
}

// Components are divided by 255, so 51 becomes 0.2, and alpha is 0 even for full white. The short
// form "0" gives Color::White() instead. Fewer than three pieces give no value and log the number
// found; a fourth piece is accepted but ignored, as the 9 shows.
TEST(CSVHelper, ComponentColoursAreDividedBy255WithAlphaZero) {
    EXPECT_EQ(CSVHelper::TransStrToColor("0", Tilde), engine::Color::White());
    EXPECT_EQ(CSVHelper::TransStrToColor("255~0~51", Tilde),
              (engine::Color{1.0f, 0.0f, 0.2f, 0.0f}));
    engine::LogCapture capture;
    EXPECT_FALSE(CSVHelper::TransStrToColor("255~0", Tilde).has_value());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 " Key: TransStrToColor error,strs.Length != 3:   2"));
    EXPECT_EQ(CSVHelper::TransStrToColor("255~255~255~9", Tilde),
              (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
}

// An expected nullopt means that the text must be refused, which differs from the white given for
// an empty or "0" cell.
struct HexCase {
    const char* text;
    std::optional<engine::Color> expected;
    friend void PrintTo(const HexCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.text);
    }
};

class HexColorCases : public testing::TestWithParam<HexCase> {};

TEST_P(HexColorCases, ReadsRRGGBB) {
    EXPECT_EQ(CSVHelper::TransHexToColor(GetParam().text), GetParam().expected) << GetParam().text;
}

// Each pair of hex digits is one component: 80 is 128, hence 128 / 255, and 33, 66 and 99 are 51,
// 102 and 153, hence 0.2, 0.4 and 0.6. The AA of an eight-digit text does not change the alpha of
// 1. "#FF800" has six characters but is refused because # is not a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cells, HexColorCases,
    testing::Values(HexCase{"FF8000", engine::Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
                    HexCase{"ff8000", engine::Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
                    HexCase{"336699AA", engine::Color{0.2f, 0.4f, 0.6f, 1.0f}},
                    HexCase{"FFFFFF\r", engine::Color::White()},
                    HexCase{"", engine::Color::White()}, HexCase{"0", engine::Color::White()},
                    HexCase{"0\r", engine::Color::White()}, HexCase{"FFF", std::nullopt},
                    HexCase{"GG0000", std::nullopt}, HexCase{"#FF800", std::nullopt},
                    HexCase{"00000", std::nullopt}));

// Only line feeds end a line and only tabs end a cell; quotes and commas have no special meaning.
// Empty lines and cells are kept, so three tabs always make four cells, the last one empty here.
TEST(CSVHelper, LinesSplitAtLineFeedsAndKeepCarriageReturns) {
    EXPECT_EQ(CSVHelper::StringToLines("a\r\nb\n\nc"),
              (std::vector<std::string>{"a\r", "b", "", "c"}));
    EXPECT_EQ(CSVHelper::StringToCells("1\t\ta b,\"c\"\t"),
              (std::vector<std::string>{"1", "", "a b,\"c\"", ""}));
}

}  // namespace

namespace {

// The short-decimal reader must give the very float of the general parser, for every placing of
// the point and both signs.
TEST(CSVNumber, ShortDecimalsAreBitIdenticalToTheGeneralParser) {
    // Tries one run of digits with the point at each place that leaves a digit before it: 1234
    // becomes 1234, 123.4, 12.34 and 1.234, each with and without a minus.
    const auto check = [](std::uint32_t mantissa) {
        const std::string digits = std::to_string(mantissa);
        for (std::size_t fraction = 0; fraction < digits.size(); ++fraction) {
            std::string text = digits;
            if (fraction > 0) {
                text.insert(text.size() - fraction, ".");
            }
            for (const std::string& signed_text : {text, "-" + text}) {
                float general = 0;
                std::from_chars(signed_text.data(), signed_text.data() + signed_text.size(),
                                general);
                float fast = 1;
                ASSERT_TRUE(CSV::ReadShortDecimal(signed_text, fast)) << signed_text;
                // Bits are compared because == treats 0.0 and -0.0 as equal and would hide a lost
                // sign.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(general))
                    << signed_text;
            }
        }
    };
    for (std::uint32_t m = 0; m < 200000; ++m) {
        check(m);
    }
    // The short form holds at most seven digits, so 9999999 is the top. The stride of 997 samples
    // the range and ends at 9999513, which is why the largest mantissa is checked separately.
    for (std::uint32_t m = 200000; m <= 9999999; m += 997) {
        check(m);
    }
    check(9999999);
    check(8388609);  // 2^23 + 1
}

// The short reader wants digits on both sides of a point and at most seven digits in total;
// "12345678" and "1.2345678" have eight. On refusal it must leave the output untouched, hence the
// 7, so that the caller can pass the text on to the general parser. GetSingle then reads "5." and
// "-.5" correctly.
TEST(CSVNumber, OtherDecimalsGoToTheGeneralParser) {
    for (const char* text : {"", "-", ".", "5.", ".5", "-.5", "12345678", "1.2345678", "1e3",
                             "1.2.3", "+1", " 1", "1 ", "0x1"}) {
        float value = 7;
        EXPECT_FALSE(CSV::ReadShortDecimal(text, value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
    EXPECT_EQ(CSVHelper::GetSingle("5."), 5.0f);
    EXPECT_EQ(CSVHelper::GetSingle("-.5"), -0.5f);
    EXPECT_EQ(CSVHelper::GetSingle("1.2345678"), 1.2345678f);
    EXPECT_TRUE(std::signbit(CSVHelper::GetSingle("-0.0")));
}

// A refusal is nullopt here, where the CSVHelper functions give 0. Unsigned types refuse any
// minus, even in "-0", which a signed type reads as 0. Length alone does not mean overflow:
// "0000000042" has ten digits and is still 42.
TEST(CSVNumber, PlainDigitsKeepTheRangeOfTheirType) {
    EXPECT_EQ(CSV::ParseInteger<std::uint8_t>("255"), 255);
    EXPECT_EQ(CSV::ParseInteger<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(CSV::ParseInteger<std::int16_t>("-32768"), -32768);
    EXPECT_EQ(CSV::ParseInteger<std::int16_t>("-32769"), std::nullopt);
    EXPECT_EQ(CSV::ParseInteger<std::uint32_t>("-0"), std::nullopt);
    EXPECT_EQ(CSV::ParseInteger<std::int32_t>("-0"), 0);
    EXPECT_EQ(CSV::ParseInteger<std::int32_t>("-"), std::nullopt);
    EXPECT_EQ(CSV::ParseInteger<std::int32_t>("999999999"), 999999999);
    EXPECT_EQ(CSV::ParseInteger<std::int32_t>("0000000042"), 42);
}

}  // namespace
