/*
 * Checks that a seed fixes the sequence of the shared Random generator and that its whole-number
 * and float ranges keep their bounds.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 200; ++i) {
            // Whole numbers land at even indices and floats at odd ones, which the checks below
            // rely on.
            values.push_back(static_cast<float>(Random::Range(0, 7)));
            values.push_back(Random::Range(-1.5f, 2.5f));
        }
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(first, draw());
    for (size_t i = 0; i < first.size(); i += 2) {
        EXPECT_GE(first[i], 0);
        EXPECT_LT(first[i], 7);  // the upper bound of whole numbers is excluded
        EXPECT_GE(first[i + 1], -1.5f);
        EXPECT_LE(first[i + 1], 2.5f);
    }
}

TEST(Random, EmptyRangesAnswerTheirLowerBound) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    // Bounds in reverse order count as empty too, so the first argument comes back.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
}

}  // namespace engine
