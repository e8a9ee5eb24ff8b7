/*
 * Converts the pointer's place along a rectangle into a value, and the value back into anchors for
 * the fill and the handle. Presses and drags run through `Follow` and `SetNormalized` to
 * `SetValue`, which tells the listeners; `Arrange` only reads the value.
 */
#include "platform/ui/slider.hpp"

#include <cmath>

#include "platform/ui/ui_reflect.hpp"

namespace tv {

TV_COMPONENT(Slider, Component, minValue, maxValue, value, wholeNumbers, interactable, direction, fill, handle,
             onChange)

namespace {

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Axis(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

}  // namespace

float Slider::Value() const {
    // The bounds may be given in either order, but `std::clamp` needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    if (std::isnan(value)) return minValue;
    const float clamped = std::clamp(value, low, high);
    // Rounding can step over a bound: with bounds 0 and 2.6, 2.6 rounds to 3 and is brought back
    // to 2.6.
    return wholeNumbers ? std::clamp(std::round(clamped), low, high) : clamped;
}

float Slider::Normalized() const {
    return maxValue == minValue ? 0.f : Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float newValue) {
    const float before = Value();
    value = newValue;
    value = Value();
    // Both sides are values as read, so pushing past a bound that is already reached raises
    // nothing.
    if (value == before) return;
    onChange();
    changed(value);
}

void Slider::SetNormalized(float share) {
    SetValue(Mix(minValue, maxValue, Clamp01(share)));
}

void Slider::Follow(Vec2 point) {
    const Ref<Rect> rect = Get<Rect>();
    if (!rect) return;
    const Box& area = rect->Local();
    const int axis = Axis(direction);
    const float length = area.Size()[axis];
    if (length <= 0.f) return;
    const float share = (point[axis] - area.min[axis]) / length;
    SetNormalized(Reversed(direction) ? 1.f - share : share);
}

void Slider::Arrange() const {
    const int axis = Axis(direction);
    const float share = Normalized();
    if (Rect* bar = fill.get()) {
        // Reversed, a share of 0.3 fills from 0.7 to 1.
        bar->anchorMin[axis] = Reversed(direction) ? 1.f - share : 0.f;
        bar->anchorMax[axis] = Reversed(direction) ? 1.f : share;
    }
    if (Rect* knob = handle.get()) {
        knob->anchorMin[axis] = knob->anchorMax[axis] = Reversed(direction) ? 1.f - share : share;
    }
}

}  // namespace tv
