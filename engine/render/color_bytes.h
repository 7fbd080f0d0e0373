#pragma once

#include "engine/math/color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour component (0 to 1, clamped) as an 8-bit channel.
[[nodiscard]] inline std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

[[nodiscard]] inline float FromByte(std::uint8_t channel) {
    return static_cast<float>(channel) / 255.0f;
}

}  // namespace engine
