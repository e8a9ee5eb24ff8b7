/*
 * Checks float-to-int conversion and clamping at halves, NaN and values beyond int.
 */
#include "platform/core/math.hpp"

#include <climits>

#include <gtest/gtest.h>

namespace tv {

TEST(Numbers, HalvesRoundToEvenAndConversionsSaturate) {
    // 1.5 and 2.5 both give 2, the even neighbour.
    const std::pair<float, int> cases[] = {{0.5f, 0},        {1.5f, 2},         {2.5f, 2}, {-2.5f, -2},
                                           {1e20f, INT_MAX}, {-1e20f, INT_MIN}, {NAN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
    // Cuts toward zero; rounding down would give -2.
    EXPECT_EQ(ToInt(-1.9f), -1);
    EXPECT_EQ(Clamp01(NAN), 0.f);
}

}  // namespace tv
