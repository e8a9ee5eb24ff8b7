/*
 * Sets the bar's fill from the health given and, if the bar is hidden, shows it and books a
 * delayed DeActive by name.
 */
#include "battle/health_bar.hpp"

#include "platform/content/reflect.hpp"
#include "platform/ui/graphic.hpp"

namespace tv {

TV_COMPONENT(HealthBar, Component, canvasHealth, imgFill, Active, DeActive)

namespace {
constexpr float kShownSeconds = 0.5f;
}

void HealthBar::SetHealthBar(float current, float total) {
    if (imgFill) imgFill->fill = total > 0.f ? current / total : 0.f;
    if (!canvasHealth || canvasHealth->IsActiveSelf()) return;
    Active();
    // A hide still pending after an earlier DeActive would cut this showing short.
    CancelCalls("DeActive");
    CallAfter(kShownSeconds, "DeActive");
}

void HealthBar::Active() {
    if (canvasHealth) canvasHealth->SetActive(true);
}

void HealthBar::DeActive() {
    if (canvasHealth) canvasHealth->SetActive(false);
}

}  // namespace tv
