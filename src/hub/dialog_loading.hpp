#pragma once

#include <string>

#include "platform/scene/object.hpp"

namespace tv {

class Rect;

/// The door transition between scenes: two door halves slide shut over the screen, two flags swing in and the logo
/// with its loading text pops up, then the next scene loads; in the new scene a fresh transition plays the doors
/// open and removes itself. The template is `ui/loading`, placed closed.
///
/// The flags swing in once the doors are shut, and go as the doors open. From the moment it exists until it is gone,
/// its shade takes every tap, so a second tap cannot start a second scene change. The doors run on real time, so a
/// change still happens while the game is paused; the logo's tweens and the wait before the doors open run on game
/// time.
class Dialog_Loading final : public Component {
public:
    static constexpr float BASE_WIDTH = 960.f, BASE_HEIGHT = 640.f;
    /// How far, in units of UI at the design proportion, a door stands from its closed place when open.
    static constexpr float kDoorTravel = 600.f;

    Ref<Rect> doorLeft, doorRight;
    Ref<Object> flagBlue, flagRed;
    Ref<Object> _logo, _txtLoading;

    /// The transition in the scene, made from `ui/loading`.
    static Ref<Dialog_Loading> Make();

    void OnCreate() override;

    /// 0: logo and text stand at their sizes; any other: they start from nothing, so that `DoLoadIn` pops them in.
    void PrepareLoad(int type);
    /// Closes the doors, then loads `sceneName` and calls `OnComplete`. 2.75 s of real time. A scene that content
    /// does not hold opens the doors again and says so.
    void DoLoadIn(const std::string& sceneName, Action OnComplete = {});
    /// Opens the doors 1 s of game time after the call, removes the transition and calls `OnFinish`.
    void DoLoadOut(Action OnFinish);
    /// The same without a call at the end; content and `Send` reach this one.
    void DoLoadOut() { DoLoadOut(Action{}); }
    /// For a pause dialog that stopped the game's time: sets it going and pops the logo and text in.
    void LoadOutLogo();

private:
    void PopIn(float delay);
    void SceneMissing(const std::string& sceneName);

    /// Where content placed the doors: closed.
    float leftClosed_ = 0.f, rightClosed_ = 0.f;
    /// The doors' travel on this screen: wider screens have wider doors.
    float travel_ = kDoorTravel;
};

}  // namespace tv
