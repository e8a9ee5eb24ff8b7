/*
 * Runs a chain of one-time tutorial steps, whose progress is a stored list of flags, together with
 * the overlay and the modal panel that present them. Show checks the flags and makes an overlay; a
 * tap on that runs the step's action and then calls Hide, which sets the flag, saves and destroys
 * the overlay. ShowWay uses the same overlay without a step, so its tap leaves the flags alone.
 * The modal panel works separately and slides on unscaled time, because it stops the game's time
 * while it is open.
 */
#include "progression/tutorials.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/content/template.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(UITutorial, Component, canvas, mask, shadeTop, shadeBottom, shadeLeft, shadeRight, hand, margin, OnClick)
TV_COMPONENT(Dialog_Tutorial, Component, canvas, panel, root, end, color, OpenDialog, CloseDialog, OnClickClose)

namespace {

/// The step whose action opens the battle's panel and which needs no overlay.
constexpr int kPanelStep = 2;
/// The hand stands this far from the rectangle, in units, and bobs this much towards it.
constexpr float kHandGap = 6.f, kHandBob = 10.f, kHandBobSeconds = 0.45f;
constexpr float kSlideSeconds = 0.5f, kShadeSeconds = 0.5f, kShade = 0.5f;

// An index beyond the stored list reads as not done, so a short list can be queried before Hide
// has grown it.
bool Stored(int index) {
    return index >= 0 && index < static_cast<int>(GameStatic::Tutorials.size()) &&
           GameStatic::Tutorials[static_cast<std::size_t>(index)] == 1;
}

/// A fresh overlay at the scene's root.
Ref<UITutorial> MakeOverlay() {
    const Template overlay = Template::Load("ui/UITutorial");
    const Ref<Object> made = overlay ? overlay.Instantiate() : nullptr;
    return made ? made->Get<UITutorial>() : nullptr;
}

void Place(const Ref<Rect>& rect, const Box& box) {
    if (!rect) return;
    rect->position = box.Center();
    rect->size = glm::max(box.Size(), Vec2{0.f});
}

}  // namespace

// The steps.

bool BaseTutorial::IsComplete() const {
    return Stored(_index);
}

void BaseTutorial::Show(Action action, Ref<Object> target, Vec2 size) {
    if (_index < 0 || _index >= Tutorials::kSteps || IsComplete()) return;
    // With flags 1, 1, 0 step 2 may be offered, but step 3 may not.
    if (_index > 0 && !Stored(_index - 1)) return;
    if (isVisible_) return;
    ShowUI(std::move(action), std::move(target), size);
}

void BaseTutorial::ShowUI(Action action, Ref<Object> target, Vec2 size) {
    // Set before the action runs, so that an action leading back to Show cannot enter the step
    // twice.
    isVisible_ = true;
    if (_index == kPanelStep) {
        if (action) action();
        Hide();
        return;
    }
    _UITutorial = MakeOverlay();
    // The overlay keeps a plain pointer to this step, so the table that holds the step must stay
    // in place and outlive the overlay.
    if (_UITutorial) _UITutorial->SetPosition(this, std::move(action), std::move(target), size);
}

void BaseTutorial::Hide() {
    if (_index < 0 || _index >= Tutorials::kSteps) return;
    // A stored chain from an older game may be short; it grows to the whole chain.
    if (GameStatic::Tutorials.size() < static_cast<std::size_t>(Tutorials::kSteps)) {
        GameStatic::Tutorials.resize(static_cast<std::size_t>(Tutorials::kSteps), 0);
    }
    // The flag has to be set before the save below, or the save would miss this step.
    GameStatic::Tutorials[static_cast<std::size_t>(_index)] = 1;
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveTutorial();
    if (_UITutorial) _UITutorial->object().Destroy();
    _UITutorial = nullptr;
}

Tutorials::Tutorials()
    : _tutorials([]<std::size_t... I>(std::index_sequence<I...>) {
          // BaseTutorial has no default constructor, so the array is built by expanding the
          // indices 0 to 34 into one constructor call each.
          return std::array<BaseTutorial, kSteps>{BaseTutorial(static_cast<int>(I))...};
      }(std::make_index_sequence<kSteps>{})) {}

BaseTutorial& Tutorials::GetTutorial(int index) {
    if (index < 0 || index >= kSteps) return outside_;
    return _tutorials[static_cast<std::size_t>(index)];
}

bool Tutorials::IsComplete(int index) {
    return Stored(index);
}

int Tutorials::DueStep() {
    // Stops at the first gap: flags 1, 1, 0, 1 give 2, even though step 3 is stored.
    int step = 0;
    while (step < kSteps && Stored(step)) ++step;
    return step;
}

void Tutorials::ShowWay(std::initializer_list<int> steps, Action action, Ref<Object> target, Vec2 size) {
    const int due = DueStep();
    if (std::ranges::find(steps, due) == steps.end() || GetTutorial(due).IsVisible() || Find<UITutorial>()) return;
    // With no step attached, the tap only runs the action and removes the overlay. The step's own
    // `isVisible_` stays false, so its Show can still offer it later.
    if (const Ref<UITutorial> way = MakeOverlay())
        way->SetPosition(nullptr, std::move(action), std::move(target), size);
}

// The overlay.

void UITutorial::SetPosition(BaseTutorial* tutorial, Action action, Ref<Object> target, Vec2 size) {
    _tutorial = tutorial;
    _action = std::move(action);
    target_ = std::move(target);
    size_ = size;
    // Places everything at once, so the overlay need not wait for its next update to stand around
    // the target.
    LateUpdate();
}

Box UITutorial::Highlight() const {
    const Box screen = canvas ? canvas->CanvasBox() : Box{};
    // These defaults hold when there is no target or no way to project it: a box of the requested
    // size in the middle of the screen.
    Vec2 centre = screen.Center(), size = size_;
    if (canvas && target_) {
        if (const Ref<Rect> rect = target_->Get<Rect>(); rect && rect->Space()) {
            const Box seen = rect->ScreenBox();
            // The target may sit on another canvas, so its corners go through screen pixels into
            // this one. A 200 by 80 target with a margin of 10 gives 220 by 100.
            const Vec2 a = canvas->ScreenToCanvas(seen.min), b = canvas->ScreenToCanvas(seen.max);
            centre = (a + b) * 0.5f;
            size = glm::abs(b - a) + Vec2{margin * 2.f};
        } else if (const Ref<Camera> camera = Camera::Main()) {
            centre = canvas->ScreenToCanvas(camera->WorldToScreen(Vec2(target_->Position())));
        }
    }
    // Wholly on screen, so that it can always be tapped.
    size = glm::min(size, screen.Size());
    const Vec2 half = size * 0.5f;
    // The size was cut to the screen first, so the lower bound cannot pass the upper one. On a
    // screen from -640 to 640, a box 200 wide wanted at 600 moves to 540.
    centre = glm::clamp(centre, screen.min + half, screen.max - half);
    return Box::Around(centre, size);
}

void UITutorial::LateUpdate() {
    if (!canvas) return;
    const Box screen = canvas->CanvasBox();
    const Box hole = Highlight();
    Place(mask, hole);
    // The upper and lower shades span the whole width and the side ones only the hole's height, so
    // the four meet without overlapping and darkening a strip twice.
    Place(shadeTop, {{screen.min.x, hole.max.y}, screen.max});
    Place(shadeBottom, {screen.min, {screen.max.x, hole.min.y}});
    Place(shadeLeft, {{screen.min.x, hole.min.y}, {hole.min.x, hole.max.y}});
    Place(shadeRight, {{hole.max.x, hole.min.y}, {screen.max.x, hole.max.y}});
    if (!hand) return;
    // Below the rectangle pointing up, or above it pointing down when it is low on the screen.
    const bool above = hole.Center().y < screen.Center().y;
    // The sine is mapped to 0..1, so the hand stands 6 to 16 units from the edge and one full bob
    // takes 0.9 seconds.
    const float bob = kHandBob * (0.5f + 0.5f * std::sin(static_cast<float>(Time::RealNow()) * kPi / kHandBobSeconds));
    const float side = above ? 1.f : -1.f;
    const float edge = above ? hole.max.y : hole.min.y;
    hand->position = Vec2{hole.Center().x + hole.Size().x * 0.15f, edge + side * (kHandGap + bob)};
    // A hand above the rectangle has side 1 and so a y scale of -1, which flips it to point down.
    hand->object().SetLocalScale(Vec3{1.f, -side, 1.f});
}

void UITutorial::OnClick() {
    // A second tap must not run the action again while the overlay is still there.
    if (tapped_) return;
    tapped_ = true;
    // A target that has gone, or is hidden, has nothing to do; the step is done all the same.
    if (_action && target_ && target_->IsActive()) _action();
    if (_tutorial) {
        _tutorial->Hide();
    } else {
        object().Destroy();
    }
}

// The battle's panel.

void Dialog_Tutorial::OnCreate() {
    // The opening slide ends at this position, so it must be recorded before the first OpenDialog.
    home_ = root->position;
}

void Dialog_Tutorial::OpenDialog() {
    // A slide or fade left from an earlier opening or closing would fight the new one over the
    // same values.
    Tween::KillAll(*this);
    open_ = true;
    closing_ = false;
    // Sharing the home x makes the slide purely vertical.
    end.x = home_.x;
    root->position = end;
    root->object().SetActive(true);
    panel->color = color;
    const Ref<Rect> box = root;
    Tween::Value(*this, 0.f, 1.f, kSlideSeconds,
                 [box, from = end, to = home_](float t) {
                     if (box) box->position = Mix(from, to, t);
                 })
        .SetEase(Ease::OutBack)
        .SetUnscaled()
        .OnComplete([this] {
            const Ref<Image> shade = panel;
            Tween::Value(*this, shade->color.a, kShade, kShadeSeconds, [shade](float a) {
                if (shade) shade->color.a = a;
            }).SetUnscaled();
            // Time stops only after the slide has ended. The shade's fade carries on because it is
            // unscaled.
            Time::SetScale(0.f);
        });
}

void Dialog_Tutorial::CloseDialog() {
    if (!open_ || closing_) return;
    closing_ = true;
    // Closing may begin during the slide-in, whose completion would otherwise stop the game's time
    // behind a closing panel.
    Tween::KillAll(*this);
    const Ref<Rect> box = root;
    // Starts from where the panel stands now, so closing halfway through the opening does not make
    // it jump.
    Tween::Value(*this, 0.f, 1.f, kSlideSeconds,
                 [box, from = root->position, to = end](float t) {
                     if (box) box->position = Mix(from, to, t);
                 })
        .SetEase(Ease::InBack)
        .SetUnscaled()
        .OnComplete([this] {
            root->object().SetActive(false);
            // Put back only once the root is hidden, so the jump home is not seen.
            root->position = home_;
            // The fade below is not unscaled, so time must be running again for it to advance.
            Time::SetScale(1.f);
            const Ref<Image> shade = panel;
            Tween::Value(*this, shade->color.a, 0.f, kShadeSeconds, [shade](float a) {
                if (shade) shade->color.a = a;
            }).OnComplete([this] {
                open_ = false;
                // Switched off last, so that the next switching on reaches OnEnable and opens the
                // panel afresh.
                object().SetActive(false);
            });
        });
}

void Dialog_Tutorial::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    CloseDialog();
}

}  // namespace tv
