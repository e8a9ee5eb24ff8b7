/*
 * Holds the one clock that the frame loop advances and the getters read, moving by a fixed step
 * rather than by measured time.
 */
#include "platform/scene/time.hpp"

#include "platform/scene/clock.hpp"

namespace tv {
namespace {

struct Clock {
    float delta = 0.f, scale = 1.f, nextScale = 1.f;
    double now = 0.0, realNow = 0.0;
    std::uint64_t frame = 0;
};

Clock clock;

}  // namespace

namespace detail {

void ResetClock() {
    clock = {};
}

void AdvanceClock() {
    // A scale set in mid-frame waits until here. At 0.5, `delta` is 1/120 s while `realNow` still
    // gains 1/60 s.
    clock.scale = clock.nextScale;
    clock.delta = Time::kStep * clock.scale;
    clock.now += clock.delta;
    clock.realNow += Time::kStep;
    ++clock.frame;
}

}  // namespace detail

namespace Time {

float Delta() {
    return clock.delta;
}
double Now() {
    return clock.now;
}
double RealNow() {
    return clock.realNow;
}
std::uint64_t Frame() {
    return clock.frame;
}
float Scale() {
    return clock.scale;
}
void SetScale(float scale) {
    // Negative values and NaN fail the test and become 0.
    clock.nextScale = scale > 0.f ? scale : 0.f;
}

}  // namespace Time
}  // namespace tv
