#pragma once

namespace tv {

struct BenchResult {
    double msPerFrame = 0.0;  ///< Wall-clock milliseconds of a whole frame.
    double peakMib = 0.0;     ///< The process's peak resident memory.
};

/// Times `units` walking six-part puppets, each moved by an update and posed in position and rotation every frame,
/// with nothing drawn. Makes a world of its own, so none may exist.
BenchResult RunCrowdBench(int units);

}  // namespace tv
