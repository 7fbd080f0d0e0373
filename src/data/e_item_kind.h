#pragma once

#include <cstdint>

// What an item does.
enum class eItemKind : std::int32_t {
    ShootingStar = 0,
    ColorGlass = 1,
    BlackHole = 2,
};
