#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// Draws lower objects over higher ones: every frame, each live sprite renderer and puppet of the object and its
/// children takes the sorting order -10 × the object's world y, cut towards zero. All sprites of one unit share it.
class IsometricSpriteRenderer final : public Component {
public:
    void LateUpdate() override;

    static int SortingOrderAt(float y) { return ToInt(-10.f * y); }
};

}  // namespace tv
