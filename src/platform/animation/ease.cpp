/*
 * Computes easing curves from one `In` function a family. `Evaluate` splits an ease into its
 * family and its kind by arithmetic on the enum's order, then mirrors or joins the `In` curve to
 * get the other two kinds.
 */
#include "platform/animation/ease.hpp"

#include <cmath>

#include "platform/content/reflect.hpp"
#include "platform/core/math.hpp"

namespace tv {

TV_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
        OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
        InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce)

namespace {

// Makes the curve dip to about -0.1 near t = 0.42, which is the overshoot of a tenth.
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
    // Since n = d * d, each of the four parabolas reaches exactly 1 where it meets the next: at t
    // = 1 / d, n * t * t is 1, and the second arc gives 0.25 + 0.75.
    constexpr float n = 7.5625f, d = 2.75f;
    const auto arc = [&](float middle, float floor) { return n * (t - middle) * (t - middle) + floor; };
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) return arc(1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
    return arc(2.625f / d, 0.984375f);
}

float InElastic(float t) {
    // At 0 the formula would give about -0.0005, not 0.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    constexpr float shift = kElasticPeriod / 4.f;
    return -std::pow(2.f, 10.f * (t - 1.f)) * std::sin((t - 1.f - shift) * (2.f * kPi) / kElasticPeriod);
}

/// The curve of an `In` ease; `Out` and `InOut` are made from it.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::InBack: return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::InElastic: return InElastic(t);
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        default: return t;
    }
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (ease == Ease::Linear) return t;
    // Linear is 0 and the families follow in threes, so new eases must keep that pattern.
    // `OutBack` is 23: (23 - 1) % 3 = 1 means Out, and 23 - 1 = 22 is `InBack`.
    const int kind = (static_cast<int>(ease) - 1) % 3;  // In, Out, InOut
    const auto family = static_cast<Ease>(static_cast<int>(ease) - kind);
    switch (kind) {
        case 0: return In(family, t);
        case 1: return 1.f - In(family, 1.f - t);
        // Each half runs the `In` curve at double speed and half height, the second turned round.
        // `InOutQuad` gives 0.125 at 0.25 and 0.875 at 0.75.
        default: return t < 0.5f ? In(family, 2.f * t) / 2.f : 1.f - In(family, 2.f - 2.f * t) / 2.f;
    }
}

void Decode(const Node& node, Ease& out, const DecodeScope& scope) {
    // The explicit `<Ease>` selects the template; without it this function would call itself.
    Decode<Ease>(node, out, scope);
}

}  // namespace tv
