/*
 * Small stateless helpers for text formatting, colours, angles, grid diagonals and object layers,
 * plus one piece of shared state: the test that tells whether a pointer is over the UI, which is
 * installed from outside.
 */
#include "core/utility.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/color_hex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <utility>

namespace {

// The "000" patterns: the sign, then at least `digits` digits.
std::string PadDigits(std::int64_t value, int digits) {
    // The sign is not counted in the width: -5 with 3 digits gives "-005". In 64 bits, the
    // absolute value of the smallest int does not overflow.
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", std::abs(value), digits);
}

// The whole part of fmod(value, modulus), which equals trunc(value) % modulus for every finite
// value without converting an out-of-range float to an integer; 0 for NaN and infinities.
std::int64_t TruncatedRemainder(float value, float modulus) {
    const float rest = std::fmod(value, modulus);
    return std::isfinite(rest) ? static_cast<std::int64_t>(rest) : 0;
}

std::function<bool(int)>& PointerOverUITest() {
    static std::function<bool(int)> test;
    return test;
}

}  // namespace

std::string Utility::FormatScore(int score) {
    return PadDigits(score, 6);
}

std::string Utility::FormatStage(int stage) {
    return PadDigits(stage, 3);
}

std::string Utility::FormatSS_MM(float time) {
    // Seconds within the minute, then hundredths: 75.25 gives "15:25", and whole minutes are
    // dropped.
    return fmt::format("{}:{}", PadDigits(TruncatedRemainder(time, 60.0F), 2),
                       PadDigits(TruncatedRemainder(time * 100.0F, 100.0F), 2));
}

engine::Color Utility::HexToColor(std::string_view hex) {
    if (auto color = engine::ColorFromHex(hex)) {
        return *color;
    }
    engine::Log::Error("HexToColor: \"{}\" is not an RRGGBB colour", hex);
    return engine::Color::White();
}

float Utility::AngleBetweenVector2(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = std::sqrt(engine::Vector2::Dot(a, a) * engine::Vector2::Dot(b, b));
    // A vector of zero or nearly zero length has no direction, and dividing by it would be
    // meaningless.
    if (lengths < 1e-15F) {
        return 0;
    }
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(engine::Vector2::Dot(a, b) / lengths, -1.0F, 1.0F);
    const float degrees = std::acos(cosine) * 180.0F / std::numbers::pi_v<float>;
    const float crossZ = a.x * b.y - a.y * b.x;
    // The sign gives the turn from a to b: (1,0) to (0,1) is 90, the reverse is -90.
    return crossZ < 0 ? -degrees : degrees;
}

void Utility::CalculatorShootingStar(int maxRow, int maxCol, int i, int& count,
                                     engine::Vector2& start1, engine::Vector2& end1,
                                     engine::Vector2& start2, engine::Vector2& end2) {
    const auto at = [](int row, int column) {
        return engine::Vector2(static_cast<float>(row), static_cast<float>(column));
    };
    end1 = start2 = end2 = engine::Vector2();
    start1 = at(i, 0);
    // The diagonal fits without leaving the rows: maxRow 5, maxCol 3, i 1 runs from (1,0) to
    // (4,3).
    if (i + maxCol <= maxRow) {
        count = 1;
        end1 = at(i + maxCol, maxCol);
        return;
    }
    // Otherwise it wraps to row 0 in the next column: with i 4 it runs (4,0) to (5,1), then (0,2)
    // to (1,3).
    count = 2;
    end1 = at(maxRow, maxRow - i);
    start2 = at(0, maxRow - i + 1);
    end2 = at(i + maxCol - maxRow - 1, maxCol);
}

bool Utility::IsPointerOverUIObject(int touchId) {
    const auto& test = PointerOverUITest();
    // Calling an empty std::function would throw, so without an installed test the answer is
    // false.
    return test ? test(touchId) : false;
}

void Utility::SetPointerOverUITest(std::function<bool(int)> test) {
    PointerOverUITest() = std::move(test);
}

void Utility::SetObjectAlllayer(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform& transform = object.transform();
    // Recursion reaches the whole subtree, not just direct children.
    for (int i = 0; i < transform.ChildCount(); ++i) {
        SetObjectAlllayer(transform.GetChild(i).gameObject(), layer);
    }
}
