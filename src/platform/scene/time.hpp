#pragma once

#include <cstdint>

namespace tv::Time {

/// Seconds in every frame, whatever the display does.
inline constexpr float kStep = 1.f / 60.f;

/// Scaled seconds in this frame: 0 during a pause.
float Delta();
/// Scaled seconds since the world was made.
double Now();
double RealNow();
std::uint64_t Frame();

float Scale();
/// Holds from the next frame on, and across scene changes.
void SetScale(float scale);

}  // namespace tv::Time
