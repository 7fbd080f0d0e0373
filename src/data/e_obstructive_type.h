#pragma once

#include <cstdint>

// A stage's obstacle; the value also indexes the obstructive icons.
enum class eObstructiveType : std::int32_t {
    None = 0,
    ShuffleChick = 1,
    DoubtZeus = 2,
    GrayCloud = 3,
    ShuffleChicken = 4,
};
