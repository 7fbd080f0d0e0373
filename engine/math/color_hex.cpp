/*
 * Turns hexadecimal colour text into a Color, giving null when a needed digit is missing or
 * invalid.
 */
#include "engine/math/color_hex.h"

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> ColorFromHex(std::string_view hex) {
    // Must come before the length check, which would reject both.
    if (hex.empty() || hex == "0") {
        return Color::White();
    }
    if (hex.size() < 6) {
        return std::nullopt;
    }
    float channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto high = HexDigit(hex[2 * i]);
        auto low = HexDigit(hex[2 * i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // "FF" gives 15 * 16 + 15 = 255, so 1.0; "80" gives 128 / 255, about 0.502.
        channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], 1.0f};
}

}  // namespace engine
