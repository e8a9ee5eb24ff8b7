/*
 * Measures the angle between two vectors and draws weighted random indices by walking the weights.
 */
#include "utils/math_utils.hpp"

#include <algorithm>

#include "platform/scene/random.hpp"

namespace tv {

float MathUtils::AngleBetweenVector(Vec3 a, Vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) return 0.f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f);
    return std::acos(cosine) * 180.f / kPi;
}

float RandomUtils::Choose(std::span<const float> probs) {
    return Choose(probs, Random::Value());
}

float RandomUtils::Choose(std::span<const float> probs, float draw) {
    float total = 0.f;
    for (const float weight : probs) total += weight;
    float r = total * draw;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        // Weights 1 and 3 with draw 0.5: r starts at 2, passes the first, becomes 1, and 1 < 3
        // gives index 1.
        if (r < probs[i]) return static_cast<float>(i);
        r -= probs[i];
    }
    return static_cast<float>(probs.size()) - 1.f;
}

}  // namespace tv
