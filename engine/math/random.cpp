#include "engine/math/random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(std::random_device{}());
    return engine;
}

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // The closed interval: draw on [0, 1] and scale, so max itself can come up.
    std::uint64_t bits = Engine()() >> 40;
    float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

}  // namespace engine
