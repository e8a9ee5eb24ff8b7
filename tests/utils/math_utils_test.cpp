#include "utils/math_utils.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(RandomUtils, ChoosesByWeightAndFallsToTheLast) {
    struct Case {
        std::vector<float> probs;
        float draw;
        float chosen;
    };
    const Case cases[] = {
        {{}, 0.5f, -1.f},           // nothing to choose
        {{0, 0, 5}, 0.f, 2.f},      // zero weights are skipped
        {{0, 0, 5}, 0.99f, 2.f},    //
        {{1, 0, 3}, 0.3f, 2.f},     // 1.2 passes entry 0, and 0.2 < 0 is false at entry 1
        {{1, 0, 3}, 0.24f, 0.f},    //
        {{2, 2, 0}, 1.f, 2.f},      // a draw of exactly 1 gives the last index, weight 0 or not
        {{0.1f, 0.2f}, 1.f, 1.f},   //
        {{0.5f, 0.5f}, 0.5f, 1.f},  // a boundary belongs to the next entry
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomUtils::Choose(c.probs, c.draw), c.chosen) << "draw " << c.draw;
    }
}

TEST(MathUtils, MeasuresAlongTheLaneAndTurnsInDegrees) {
    EXPECT_EQ(MathUtils::GetDistanceX(Vec3{1, 5, 0}, Vec3{4, -2, 0}), 3.f);
    EXPECT_EQ(MathUtils::GetDistanceX(Vec2{-1, 5}, Vec2{-4, 0}), 3.f);
    EXPECT_FLOAT_EQ(MathUtils::AngelRotate({0, 0}, {0, 1}), 90.f);
    EXPECT_FLOAT_EQ(MathUtils::AngelRotate({0, 0}, {-1, 0}), 180.f);
    EXPECT_FLOAT_EQ(MathUtils::AngelRotate({1, 1}, {0, 0}), -135.f);
    EXPECT_FLOAT_EQ(MathUtils::AngleInDeg({0, 0, 7}, {1, 1, -3}), 45.f);
    EXPECT_FLOAT_EQ(MathUtils::AngleBetweenVector({1, 0, 0}, {0, -2, 0}), 90.f);
    EXPECT_EQ(MathUtils::AngleBetweenVector({0, 0, 0}, {1, 0, 0}), 0.f);
    EXPECT_FLOAT_EQ(MathUtils::PredictionPosition({0, 0, 0}, {10, -20, 0}).y, -18.f);
}

}  // namespace
}  // namespace tv
