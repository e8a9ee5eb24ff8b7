/*
 * Checks the bounds of random draws, and that a seed fixes their sequence. The generator is shared
 * state, so each test seeds it first and gives the same result on every run.
 */
#include "platform/scene/random.hpp"

#include <set>

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Randomness, IntDrawsFollowTheBoundsRule) {
    Random::Seed(7);
    struct Case {
        int from, to, low, high;
    };
    // The first bound can be drawn and the second can't, in either direction: 0 to 3 gives 0..2,
    // and 5 to 2 gives 3..5. Equal bounds give that number.
    for (const Case& c : {Case{0, 3, 0, 2}, Case{5, 5, 5, 5}, Case{5, 2, 3, 5}, Case{-2, 1, -2, 0},
                          Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int value = Random::Range(c.from, c.to);
            ASSERT_GE(value, c.low) << c.from << ".." << c.to;
            ASSERT_LE(value, c.high) << c.from << ".." << c.to;
            seen.insert(value);
        }
        // Counted in 64 bits because the span of the widest case doesn't fit an int.
        const std::int64_t span = std::int64_t{c.high} - c.low + 1;
        if (span < 10) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
        }
    }
}

TEST(Randomness, ASeedGivesTheSameSequenceAndValuesStayInRange) {
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(-1.f, 1.f));
    Random::Seed(42);
    for (float value : first) EXPECT_EQ(Random::Range(-1.f, 1.f), value);
    for (int i = 0; i < 1000; ++i) {
        const float value = Random::Value();
        ASSERT_TRUE(value >= 0.f && value <= 1.f);
        ASSERT_LE(glm::length(Random::InUnitCircle()), 1.f);
    }
}

}  // namespace
}  // namespace tv
