#pragma once

#include "platform/animation/tween.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Image;

/// The wait spinner, shown by activating its object while a sign-in or a server request is pending. It turns once a
/// second for as long as it shows, also while the game is paused; its template's shade takes every tap meanwhile.
class LoadingDialog final : public Component {
public:
    Ref<Image> loadingTask;

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween turn_;
};

}  // namespace tv
