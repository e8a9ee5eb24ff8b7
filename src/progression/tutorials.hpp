#pragma once

#include <array>
#include <concepts>
#include <initializer_list>

#include "platform/core/math.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Canvas;
class Image;
class Rect;
class UITutorial;

/// One step of the tutorial chain, as one scene's table knows it. The step's progress is the stored flag
/// `GameStatic::Tutorials[index]`, shared by every table; whether this table has shown it is its own.
class BaseTutorial {
public:
    explicit BaseTutorial(int index) : _index(index) {}

    /// Offers the step: only when it is not complete, the step before it is (step 0 has none), and this table has not
    /// shown it yet. `action` is what a tap on `target` would do; the highlight follows `target` and fits its
    /// rectangle on the UI, or is `size` units of the overlay's canvas round a target in the world. Step 2 has no
    /// overlay: its action runs and it completes at once.
    void Show(Action action, Ref<Object> target, Vec2 size);
    /// Completes the step, stores the chain's progress at once and takes the overlay away.
    void Hide();

    int Index() const { return _index; }
    bool IsComplete() const;
    /// Shown by this table, now or before; never false again.
    bool IsVisible() const { return isVisible_; }
    /// The overlay while it stands.
    Ref<UITutorial> Overlay() const { return _UITutorial; }

private:
    void ShowUI(Action action, Ref<Object> target, Vec2 size);

    int _index;
    Ref<UITutorial> _UITutorial;
    bool isVisible_ = false;
};

/// The 35 steps of the chain, as one scene offers them: the hub's controller and the battle manager each hold one for
/// the life of their scene.
class Tutorials {
public:
    static constexpr int kSteps = 35;

    Tutorials();

    /// Entry `index`; an index outside the chain gives a step that is never offered.
    BaseTutorial& GetTutorial(int index);
    /// Whether step `index` is stored complete; false outside the chain.
    static bool IsComplete(int index);
    /// The first step not stored complete; `kSteps` once the chain is done.
    static int DueStep();
    /// Shows the way back to the due step when it is one of `steps` and the moment that offers it has passed, as
    /// after the game was closed in the middle of a lesson: the overlay points at `target`, and its tap runs `action`
    /// and leaves the step as it was, so that the step's own moment comes again. Nothing while an overlay stands or
    /// once this table has shown the due step.
    void ShowWay(std::initializer_list<int> steps, Action action, Ref<Object> target, Vec2 size);

private:
    std::array<BaseTutorial, kSteps> _tutorials;
    BaseTutorial outside_{-1};
};

/// An action that calls `method` of `component` while it lives, for a step's highlight.
template <class C, class Of>
requires std::derived_from<C, Of> Action TutorialAction(C& component, void (Of::*method)()) {
    return [held = Ref<C>(&component), method] {
        if (held) (held.get()->*method)();
    };
}

/// The overlay of a step, made from "ui/UITutorial": it dims the screen around a highlighted rectangle on the step's
/// target, with a pointing hand beside it, and takes every tap. The rectangle follows the target from frame to frame
/// and stays wholly on screen, so that it can always be tapped. A tap on it runs the target's action, when the target
/// is still there and shown, and then completes the step.
class UITutorial final : public Component {
public:
    Ref<Canvas> canvas;
    /// The highlighted rectangle, whose tap is `OnClick`.
    Ref<Rect> mask;
    /// The shade above, below, left and right of the rectangle.
    Ref<Rect> shadeTop, shadeBottom, shadeLeft, shadeRight;
    /// The pointing hand, its pivot at the fingertip; it points up, and down when the rectangle is low on the screen.
    Ref<Rect> hand;
    /// Space kept around a target's own rectangle, in units.
    float margin = 10.f;

    /// Points at `target` for `tutorial`, or only shows the way there without one.
    void SetPosition(BaseTutorial* tutorial, Action action, Ref<Object> target, Vec2 size);
    void OnClick();
    void LateUpdate() override;

    /// The rectangle's centre and size in the canvas, as the target stands now.
    Box Highlight() const;

private:
    BaseTutorial* _tutorial = nullptr;
    Action _action;
    Ref<Object> target_;
    Vec2 size_{0.f};
    bool tapped_ = false;
};

/// The battle's modal panel that tells a new player how a battle goes. Switching its object on slides the panel
/// `root` in from `end` on real time, darkens the backdrop and stops the game's time; its close button slides it
/// out, sets time going again and switches it off once the backdrop has faded.
class Dialog_Tutorial final : public Component {
public:
    Ref<Object> canvas;
    Ref<Image> panel;
    Ref<Rect> root;
    /// Where the panel slides from and back to, in units of UI; its x is the panel's own at each opening.
    Vec2 end{0.f, 720.f};
    Color color{0.04f, 0.06f, 0.12f, 0.f};

    void OnCreate() override;
    void OnEnable() override { OpenDialog(); }

    void OpenDialog();
    void CloseDialog();
    void OnClickClose();

    /// Slid in, and not closing.
    bool IsOpen() const { return open_ && !closing_; }

private:
    Vec2 home_{0.f};
    bool open_ = false, closing_ = false;
};

}  // namespace tv
