#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// Shared text formats of the screens, the colour cell syntax of the tables and small geometry.
class Utility {
public:
    Utility() = delete;

    // At least six digits, zero-padded: 1234 reads 001234.
    static std::string FormatScore(int score);
    // At least three digits, zero-padded: 7 reads 007.
    static std::string FormatStage(int stage);
    // "SS:HH": whole seconds modulo 60 and hundredths, both truncated. 65.257 reads 05:25.
    static std::string FormatSS_MM(float time);

    // "RRGGBB" (no "#"; further characters ignored) as an opaque colour; "" and "0" are white.
    // Malformed text logs an error and reads white.
    static engine::Color HexToColor(std::string_view hex);

    // Degrees from a to b in -180..180, positive counter-clockwise; 0 when either is zero.
    static float AngleBetweenVector2(engine::Vector2 a, engine::Vector2 b);

    // The one or two straight segments of grid diagonal i, which goes one row down per column
    // from (row i, column 0) and wraps from the bottom row to the top. x is the row, y the
    // column; unused outputs are zero.
    static void CalculatorShootingStar(int maxRow, int maxCol, int i, int& count,
                                       engine::Vector2& start1, engine::Vector2& end1,
                                       engine::Vector2& start2, engine::Vector2& end2);

    // Whether the touch (or the pointer) with this id is over a UI element. False until the UI
    // installs its test.
    static bool IsPointerOverUIObject(int touchId);
    // Installs that test; an empty function removes it.
    static void SetPointerOverUITest(std::function<bool(int)> test);

    // Sets the render layer of the object and of all its descendants, inactive ones included.
    static void SetObjectAlllayer(engine::GameObject& object, int layer);
};
