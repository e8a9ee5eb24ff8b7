#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace tv::bake {

/// Calls `job(i)` for every i below `count` on a few threads. `job` must catch what it wants kept; anything else it
/// throws ends the program.
template <class Job>
void ParallelFor(std::size_t count, Job&& job) {
    const std::size_t threads = std::min<std::size_t>({count, std::max(1u, std::thread::hardware_concurrency()), 4});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) job(i);
    };
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
}

}  // namespace tv::bake
