#pragma once

#include <cstdint>

namespace tv {

struct DecodeScope;
struct Node;

/// How a change speeds up and slows down. `In` eases out of the start, `Out` into the end, `InOut` both.
/// In content, the name as written here: `OutBack`.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,  ///< Overshoot by about 10 %.
    InElastic,
    OutElastic,
    InOutElastic,  ///< Spring past the end and settle.
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Maps a fraction of the time (0 to 1) to a fraction of the way. Every ease gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

void Decode(const Node& node, Ease& out, const DecodeScope& scope);

}  // namespace tv
