#include "platform/scene/random.hpp"

namespace tv::Random {
namespace {

/// A 64-bit counter stirred by a strong mixing function: small, fast, and the same on every machine.
std::uint64_t state = 0;

std::uint32_t Next() {
    std::uint64_t z = state += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

/// From 0 up to, not including, `count`.
std::uint64_t Below(std::uint64_t count) {
    return (static_cast<std::uint64_t>(Next()) * count) >> 32;
}

}  // namespace

void Seed(std::uint64_t seed) {
    state = seed;
}

float Value() {
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

int Range(int from, int to) {
    if (from == to) return from;
    const std::int64_t low = from, high = to;
    if (from < to) return static_cast<int>(low + static_cast<std::int64_t>(Below(high - low)));
    return static_cast<int>(low - static_cast<std::int64_t>(Below(low - high)));
}

float Range(float from, float to) {
    return from + (to - from) * Value();
}

Vec2 InUnitCircle() {
    for (;;) {
        const Vec2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(point, point) <= 1.f) return point;
    }
}

}  // namespace tv::Random
