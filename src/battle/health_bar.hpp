#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// A unit's health bar over its head.
class HealthBar : public Component {
public:
    virtual void SetHealthBar(float current, float total);
};

}  // namespace tv
