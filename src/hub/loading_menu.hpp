#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// The boot scene: with the save manager and the run's services made beside it, it settles the texts' language
/// and closes the gate onto the title.
class LoadingMenu final : public Component {
public:
    /// The gate placed in the boot scene, carrying a `Dialog_Loading`.
    Ref<Object> SceneTranstion;

    void Start() override;
};

}  // namespace tv
