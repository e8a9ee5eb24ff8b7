#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// Keeps the bottom of its camera's view on the field's lower edge, however much of the field the screen's shape
/// shows: on screens narrower than 3:2 the view grows taller, and the extra height goes to the sky.
class FieldCamera final : public Component {
public:
    float ground = 0.f;  ///< World y of the field's lower edge.

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace tv
