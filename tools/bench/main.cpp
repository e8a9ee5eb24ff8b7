// Times the engine's hot paths without a window: `tarkvale-bench crowd 1000`. Ends with one JSON line.

#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/animation/crowd_bench.hpp"
#include "platform/core/log.hpp"
#include "query_bench.hpp"

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    int units = 0;
    const std::string_view count = argc > 2 ? argv[2] : "";
    // from_chars skips no blanks and may stop early, so `end` has to reach the end of the text:
    // `12x` is refused, and so is a missing count, which is an empty string and gives an error. 0
    // units are allowed.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), units);
    if ((what != "crowd" && what != "queries") || error != std::errc{} || end != count.data() + count.size() ||
        units < 0) {
        std::fputs("usage: tarkvale-bench crowd|queries UNITS\n", stderr);
        return 2;
    }
    if (what == "queries") {
        const double ms = tv::RunQueryBench(units);
        std::printf("{\"units\": %d, \"ms_per_frame\": %.4f}\n", units, ms);
        // A run that logged faults still prints its line but exits with 1; 2 is kept for wrong
        // arguments.
        return tv::Log::TakeFaults().empty() ? 0 : 1;
    }
    const tv::BenchResult result = tv::RunCrowdBench(units);
    const bool faulted = !tv::Log::TakeFaults().empty();
    std::printf("{\"units\": %d, \"ms_per_frame\": %.4f, \"peak_mib\": %.1f}\n", units, result.msPerFrame,
                result.peakMib);
    return faulted ? 1 : 0;
}
