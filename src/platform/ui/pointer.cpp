/*
 * Turns the pointer, wheel and keys of one step into hooks on UI targets. A press remembers the
 * graphic it hit and the target found on or above it, then ends either as a drag or as a possible
 * tap. That press and the focused input live in `UiState`, so they last from step to step. Hooks
 * run game code, which may change the UI, so the press is checked again after them.
 */
#include "platform/ui/pointer.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/guard.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/ui/ui_state.hpp"

namespace tv {
namespace {

/// How far a press may move, in units of its canvas, before it becomes a drag.
constexpr float kDragThreshold = 10.f;

/// Runs a target's hook as game code, so that a throw ends only that hook.
template <class Hook>
void Call(const Ref<PointerTarget>& target, Hook&& hook) {
    // A target that is gone is skipped. `PointerTarget` is not itself a `Component`, so the cast
    // goes across to the object's other base.
    if (PointerTarget* live = target.get()) Guarded(*dynamic_cast<Component*>(live), [&] { hook(*live); });
}

bool IsLiveTarget(const PointerTarget& target) {
    return dynamic_cast<const Component&>(target).IsLive();
}

/// The first live target on the object or above it that `accepts`, without leaving the graphic's canvas.
template <class Accepts>
PointerTarget* TargetAbove(const Graphic& graphic, Accepts&& accepts) {
    for (const Object* at = &graphic.object(); at; at = at->Parent().get()) {
        for (const auto& component : at->ComponentList()) {
            auto* target = ComponentCast<PointerTarget>(component.get());
            if (target && component->IsLive() && accepts(*target)) return target;
        }
        // The canvas's own components have been asked by now; only what lies above it is left out.
        if (at->Get<UiSpace>()) break;
    }
    return nullptr;
}

/// A point in the target's own units.
Vec2 LocalPoint(const PointerTarget& target, Vec2 screenPoint) {
    const auto& component = dynamic_cast<const Component&>(target);
    const Ref<Rect> rect = component.Get<Rect>();
    if (!rect || !rect->Space()) return Vec2{0.f};
    // From the screen to the canvas, then through the inverse of the rectangle's transform to its
    // own units.
    return rect->ToCanvas().Inverse().Point(ScreenToSpace(*rect->Space(), screenPoint));
}

class Dispatch {
public:
    explicit Dispatch(UiState& state) : state_(state), input_(input()) {}

    void Run() {
        const Vec2 point = input_.PointerPosition();
        // Asked before anything reacts, so that a tap that closes its dialog still counts as a tap on the UI.
        state_.pointerOverUi = state_.press.has_value() || state_.Hit(point) != nullptr;
        if (input_.PointerPressed()) Press(point);
        // Runs on the release too, so the last stretch of movement still counts. A press and
        // release within one step go through all three calls in order.
        if (state_.press && (input_.PointerHeld() || input_.PointerReleased())) Move(point);
        if (state_.press && input_.PointerReleased()) Release(point);
        if (input_.Wheel() != 0.f) Wheel(point);
        Type();
    }

private:
    void Press(Vec2 point) {
        state_.press.reset();
        Graphic* graphic = state_.Hit(point);
        PointerTarget* target = graphic ? TargetAbove(*graphic, [](PointerTarget&) { return true; }) : nullptr;
        // A press anywhere but on the focused input takes the focus away, even one that hits no
        // graphic.
        if (state_.focused && state_.focused.get() != dynamic_cast<TextInput*>(target)) state_.focused->Blur();
        if (!graphic) return;

        state_.pointerOverUi = true;
        // Kept even without a target or with one that is not interactable: the pointer then stays
        // over the UI until the release, and a drag can still go to a target further up.
        state_.press = UiPress{.graphic = graphic, .target = target, .start = point, .last = point};
        if (!target || !target->IsInteractable()) return;
        Call(state_.press->target, [&](PointerTarget& t) { t.OnPointerDown(LocalPoint(t, point)); });
        // A target that takes drags itself starts at once, without the threshold.
        if (state_.press && target->TakesDrag()) BeginDrag(target, point);
    }

    void Move(Vec2 point) {
        UiPress& press = *state_.press;
        if (!press.dragging && press.graphic) {
            const Rect* rect = press.graphic->Get<Rect>().get();
            const UiSpace* space = rect ? rect->Space().get() : nullptr;
            // Measured on the canvas, so the threshold scales with it; exactly 10 units is not yet
            // a drag.
            if (space && Distance(ScreenToSpace(*space, point), ScreenToSpace(*space, press.start)) > kDragThreshold) {
                PointerTarget* dragger =
                    TargetAbove(*press.graphic, [](PointerTarget& t) { return t.TakesDrag() && t.IsInteractable(); });
                if (dragger) {
                    // The pressed target is let go before the drag starts, and it gets no tap
                    // later, because `Release` ends a drag early.
                    Call(press.target, [](PointerTarget& t) { t.OnPointerUp(); });
                    if (!state_.press) return;
                    BeginDrag(dragger, press.start);
                }
            }
        }
        if (state_.press && press.dragging && point != press.last) {
            const Vec2 last = press.last;
            Call(press.dragger, [&](PointerTarget& t) {
                const Vec2 local = LocalPoint(t, point);
                // Both points go through the target's present transform, so the step is right even
                // when the last drag moved the target.
                t.OnDrag(local, local - LocalPoint(t, last));
            });
        }
        if (state_.press) state_.press->last = point;
    }

    /// The drag moves on from where the press began, so that it follows the pointer from there.
    void BeginDrag(PointerTarget* dragger, Vec2 from) {
        UiPress& press = *state_.press;
        press.dragger = dragger;
        press.dragging = true;
        // Beginning at the start of the press, the first `OnDrag` covers the whole way: from 100
        // to 115 it reports 15 at a scale of one, not just the part past the threshold.
        press.last = from;
        Call(press.dragger, [&](PointerTarget& t) { t.OnDragBegin(LocalPoint(t, from)); });
    }

    void Release(Vec2 point) {
        // Copied and cleared first, so the hooks below already run without a press.
        const UiPress press = *state_.press;
        state_.press.reset();
        if (press.dragging) {
            Call(press.dragger, [](PointerTarget& t) { t.OnDragEnd(); });
            return;
        }
        PointerTarget* target = press.target.get();
        if (!target) return;
        Call(press.target, [](PointerTarget& t) { t.OnPointerUp(); });
        // A tap counts when it ends on the target, or on anything of its own below it.
        const Graphic* under = state_.Hit(point);
        const auto& owner = dynamic_cast<const Component&>(*target).object();
        if (under && IsSelfOrBelow(under->object(), owner) && target->IsInteractable() && IsLiveTarget(*target)) {
            Call(press.target, [](PointerTarget& t) { t.OnTap(); });
        }
    }

    void Wheel(Vec2 point) {
        Graphic* graphic = state_.Hit(point);
        if (!graphic) return;
        const float notches = input_.Wheel();
        // The search itself does the work: each target upwards is offered the wheel until one
        // takes it, so a list that declines passes it to the one around it. A hook that throws
        // counts as declining.
        TargetAbove(*graphic, [&](PointerTarget& t) {
            bool taken = false;
            Call(Ref<PointerTarget>(&t), [&](PointerTarget& live) { taken = live.OnWheel(notches); });
            return taken;
        });
    }

    void Type() {
        TextInput* focused = state_.focused.get();
        if (!focused) return;
        if (!focused->IsLive()) {
            // An input that was switched off loses the focus here without a call to `Blur`.
            state_.focused = {};
            return;
        }
        const bool backspace = input_.KeyPressed(Key::Backspace), enter = input_.KeyPressed(Key::Enter);
        if (input_.TypedText().empty() && !backspace && !enter) return;
        Guarded(*focused, [&] { UiPointer::Type(*focused, input_.TypedText(), backspace, enter); });
    }

    UiState& state_;
    Input& input_;
};

}  // namespace

void UiPointer::Step(UiState& state) {
    Dispatch(state).Run();
}

void UiPointer::Type(TextInput& input, const std::string& typed, bool backspace, bool enter) {
    input.Type(typed, backspace, enter);
}

// Answers from the last `Step`, before that step's hooks changed anything, while the overloads
// with a point test the current hits. All of them say no in a world without UI state.
bool IsPointerOverUi() {
    const UiState* state = world().TryUse<UiState>();
    return state && state->pointerOverUi;
}

bool IsPointerOverUi(Vec2 screenPoint) {
    const UiState* state = world().TryUse<UiState>();
    return state && state->Hit(screenPoint);
}

bool IsPointerOverUi(const Canvas& canvas, Vec2 screenPoint) {
    const UiState* state = world().TryUse<UiState>();
    return state && state->Hit(screenPoint, &canvas);
}

}  // namespace tv
