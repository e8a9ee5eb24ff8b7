#pragma once

#include <cstdint>

#include "platform/core/math.hpp"

/// The world's one random sequence. Drawing code must not draw from it, or a drawn game would differ from an undrawn
/// one. Never draw twice among one call's arguments: their order is the compiler's choice.
namespace tv::Random {

void Seed(std::uint64_t seed);

/// From 0 to 1, both included.
float Value();
/// Excludes `to`, gives it when both are equal, and draws between the two when they are inverted.
int Range(int from, int to);
float Range(float from, float to);
Vec2 InUnitCircle();

}  // namespace tv::Random
