#pragma once

namespace tv {

/// Milliseconds a frame for `units` that each move and then look for colliders near them, with nothing drawn.
double RunQueryBench(int units);

}  // namespace tv
