#pragma once

#include "engine/math/color.h"

#include <optional>
#include <string_view>

namespace engine {

// Reads the first six characters of "RRGGBB" (either case) as an opaque colour; null when they
// are missing or not hexadecimal. "" and "0" are the tables' way of saying white.
[[nodiscard]] std::optional<Color> ColorFromHex(std::string_view hex);

}  // namespace engine
