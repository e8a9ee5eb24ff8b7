#pragma once

#include "platform/scene/signal.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/rect.hpp"

namespace tv {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between two bounds, shown by a fill and a handle and dragged along its own rectangle.
class Slider final : public Component, public PointerTarget {
public:
    float minValue = 0.f, maxValue = 1.f;
    /// Read as clamped to the bounds, and NaN as `minValue`. Writing it raises nothing; `SetValue` does.
    float value = 0.f;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the start to the value: the layout sets its anchors.
    Ref<Rect> fill;
    /// Anchored at the value.
    Ref<Rect> handle;
    /// From content, when the player or `SetValue` changes the value.
    Callback onChange;

    Signal<float> changed;

    float Value() const;
    /// 0 at the start, 1 at the end.
    float Normalized() const;
    void SetValue(float newValue);
    void SetNormalized(float share);

    bool IsInteractable() const override { return interactable && IsLive(); }
    bool TakesDrag() const override { return true; }
    void OnPointerDown(Vec2 point) override { Follow(point); }
    void OnDrag(Vec2 point, Vec2 /*delta*/) override { Follow(point); }

private:
    friend struct UiLayout;

    void Follow(Vec2 point);
    /// Sets the anchors of `fill` and `handle`.
    void Arrange() const;
};

}  // namespace tv
