/*
 * Finds live UI objects in the running game and presses them through the same pointer input a
 * person's touch would take. A method name is resolved to the highest matching button, the button
 * to a pixel, and the pixel to a tap, which itself runs four frames of the game. A true result
 * therefore means that a tap was sent, not that the screen reacted as hoped.
 */
#include "lab_player.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect.hpp"
#include "progression/tutorials.hpp"
#include "services/house_advert.hpp"
#include "services/native_dialog_manager.hpp"

namespace tv::lab {
namespace {

/// The order of the canvas an object is drawn on; a world canvas counts below every screen canvas.
int CanvasOrder(const Object& object) {
    for (Ref<Object> at(const_cast<Object*>(&object)); at; at = at->Parent()) {
        // The nearest canvas decides, so a nested canvas overrides the order of the one around it.
        if (const Ref<Canvas> canvas = at->Get<Canvas>()) return canvas->sortingOrder;
    }
    return -1;
}

// An object counts as below itself.
bool Below(const Object& object, const Object& root) {
    for (Ref<Object> at(const_cast<Object*>(&object)); at; at = at->Parent()) {
        if (at.get() == &root) return true;
    }
    return false;
}

}  // namespace

Ref<Button> TopButton(std::string_view method, const Object* under) {
    Ref<Button> top;
    // Starts under the -1 of an object without a canvas, so that such a button can still be
    // chosen.
    int order = -2;
    for (const Ref<Button>& button : FindAll<Button>()) {
        if (!button->IsInteractable() || !button->object().IsActive() || button->onClick.method != method) continue;
        if (under && !Below(button->object(), *under)) continue;
        // On equal orders the button found first stays.
        if (const int at = CanvasOrder(button->object()); at > order) {
            order = at;
            top = button;
        }
    }
    return top;
}

bool TapButton(LabGame& game, const Ref<Button>& button) {
    if (!button) return false;
    const std::optional<Vec2> at = game.TouchPoint(button->object());
    const Vec2 size = game.ScreenSize();
    if (!at || at->x < 0.f || at->y < 0.f || at->x > size.x || at->y > size.y) return false;
    game.Tap(*at);
    return true;
}

bool TapMethod(LabGame& game, std::string_view method, const Object* under) {
    return TapButton(game, TopButton(method, under));
}

bool ClearInterruptions(LabGame& game) {
    if (const Ref<HouseCard> advert = Find<HouseCard>()) {
        // The second tap is tried only when the first found no button to press.
        return TapMethod(game, "OnClickClose", &advert->object()) || TapMethod(game, "OnClickSkip", &advert->object());
    }
    if (const Ref<AlertBox> alert = Find<AlertBox>()) {
        // Declines first; agreeing is left for a box whose refusal cannot be tapped.
        return TapMethod(game, "OnClickNo", &alert->object()) || TapMethod(game, "OnClickYes", &alert->object());
    }
    return false;
}

bool TapHighlight(LabGame& game) {
    const Ref<UITutorial> overlay = Find<UITutorial>();
    if (!overlay || !overlay->mask) return false;
    const std::optional<Vec2> at = game.TouchPoint(overlay->mask->object());
    if (!at) return false;
    game.Tap(*at);
    return true;
}

}  // namespace tv::lab
