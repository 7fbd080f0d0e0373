#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of the game, seedable so a seed plus recorded input replays a game.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // A whole number in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A number in [min, max].
    static float Range(float min, float max);
    // In [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
