#pragma once

#include "platform/scene/object.hpp"

namespace tv {

class Image;

/// The bar over a unit's head. It shows at a change of health and hides 0.5 s of game time after the change that
/// showed it, however many follow; later changes while it shows only move the fill.
class HealthBar : public Component {
public:
    Ref<Object> canvasHealth;
    Ref<Image> imgFill;

    /// Fill := current / total; a total of 0 gives an empty bar.
    virtual void SetHealthBar(float current, float total);
    void Active();
    void DeActive();
};

}  // namespace tv
