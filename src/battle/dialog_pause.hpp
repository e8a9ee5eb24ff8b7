#pragma once

#include "platform/core/math.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Image;
class Rect;

/// The battle's pause. Switching its object on slides the box `root` in from `end` on game time; when it is in, the
/// shade darkens on real time and the game's time stops. Resume slides it out on real time, sets time going again
/// and fades the shade on game time, which switches the dialog off. Restart and home leave through the doors.
class Dialog_Pause final : public Component {
public:
    Ref<Image> panel;
    Ref<Rect> root;
    /// Where the box slides from and back to, in units of UI; its x is the box's own at each opening.
    Vec2 end{0.f, 720.f};
    Color color{0.04f, 0.06f, 0.12f, 0.f};
    Ref<Object> mute_music, mute_sound;

    void OnCreate() override;
    void OnEnable() override;

    void OnClickResume() { Close(); }
    void OnClickClose() { Close(); }
    void OnClickMusic();
    void OnClickSound();
    void OnClickRestart() { Leave("game"); }
    void OnClickHome() { Leave("map"); }

    /// Open, and neither closing nor leaving: what the back key may close.
    bool IsOpen() const;

private:
    void Close();
    void Leave(const char* scene);

    Vec2 home_{0.f};
    bool closing_ = false, leaving_ = false;
};

}  // namespace tv
