#pragma once

/// The world's hold on the clock that `Time` reads. Only the world calls these.
namespace tv::detail {

void ResetClock();
/// Begins a frame: the scale asked for takes hold, and both clocks move on.
void AdvanceClock();

}  // namespace tv::detail
