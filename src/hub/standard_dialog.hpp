#pragma once

#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Image;
class Rect;

/// A clear full-screen child of `dialog`, drawn over all its other children, that takes every tap that would reach
/// them while it is on. Made switched off.
Ref<Object> MakeTapShield(Object& dialog);

/// The way a hub dialog comes and goes. Switching its object on slides its panel `root` in from `end` (an offset
/// in units of UI from where content placed it, off screen), with a little overshoot, and then darkens the mask
/// behind it to half; closing slides the panel back out, clears the mask and switches the object off, 1 s after
/// the close began.
///
/// In the game-time form every step follows the game's time scale. In the real-time form (`realTime`) the closing
/// slide and the opening fade run on real time, and the opening slide and the closing fade follow the time scale.
/// The back key closes the topmost open dialog, and none while the gate between scenes stands. A dialog that is
/// closing takes no taps: a clear shield lies over it until it is switched off.
class StandardDialog : public Component {
public:
    Ref<Rect> root;
    /// The full-screen shade behind the panel; it takes the colour `color` as the dialog opens.
    Ref<Image> mask;
    Color color{0.04f, 0.06f, 0.12f, 0.f};
    Vec2 end{0.f, 760.f};
    bool realTime = false;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    void OpenDialog();
    void CloseDialog();
    /// `CloseDialog` after the button click; also what the back key does. A dialog may close only on its own terms.
    virtual void OnClickClose();

protected:
    /// After `OpenDialog` has started the slide, when the object is switched on.
    virtual void OnOpen() {}
    /// When the slide in has ended and the mask starts to darken.
    virtual void OnSlidIn() {}
    /// When a close has ended and the object has been switched off.
    virtual void OnClosed() {}

private:
    void FadeMask(float alpha, bool unscaled, Action then);

    Vec2 home_{0.f};
    Ref<Object> shield_;
    bool closing_ = false;
    /// The frame in which the close began.
    std::uint64_t closedAt_ = 0;
};

}  // namespace tv
