/*
 * Checks the seeded random source for repeatability, bounds and odd ranges. The generator is
 * shared state behind static calls, so each test seeds it first and does not depend on what ran
 * before.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine {
namespace {

TEST(Random, SameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Value());
            values.push_back(Random::Range(-2.0f, 3.0f));
        }
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, StaysInsideItsRanges) {
    Random::Seed(7);
    std::array<int, 100> counts{};  // Range(-50, 50): -50..49
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(-50, 50);
        ASSERT_GE(v, -50);
        ASSERT_LT(v, 50);
        // Adding 50 maps -50..49 onto the indices 0..99.
        ++counts[static_cast<std::size_t>(v + 50)];
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        float r = Random::Range(80.0f, 99.0f);
        ASSERT_GE(r, 80.0f);
        // The upper bound is allowed here, unlike in the int form and in Value().
        ASSERT_LE(r, 99.0f);
    }
    for (int c : counts) EXPECT_GT(c, 100);  // every value turns up (mean 200)
}

TEST(Random, EdgeRanges) {
    Random::Seed(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives its lower argument.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, more than an int can hold, so computing it in int
        // would overflow.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace engine
