// `bench`: how long a frame takes with many units, nothing drawn.

#include "lab.hpp"
#include "platform/animation/crowd_bench.hpp"

namespace tv::lab {

Json BenchCrowd(int units) {
    const BenchResult result = RunCrowdBench(units);
    return {{"units", units}, {"ms_per_frame", result.msPerFrame}, {"peak_mib", result.peakMib}};
}

}  // namespace tv::lab
