/*
 * Spins an image while the component is enabled, with one endless tween started on enable and
 * killed on disable.
 */
#include "utils/loading_dialog.hpp"

#include "platform/content/reflect.hpp"
#include "platform/ui/graphic.hpp"

namespace tv {

TV_COMPONENT(LoadingDialog, Component, loadingTask)

void LoadingDialog::OnEnable() {
    Object& image = loadingTask->object();
    // Each showing starts upright, wherever the last turn was cut off.
    image.SetLocalRotation(0.f);
    turn_ =
        Tween::RotateLocal(image, 360.f, 1.f, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1).SetUnscaled();
}

void LoadingDialog::OnDisable() {
    turn_.Kill();
}

}  // namespace tv
