#pragma once

#include "platform/core/math.hpp"
#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

namespace tv {

class Text;

/// A comic hit word that springs out of a struck unit, rises a little and goes back to its pool after 0.5 s.
class UIHitText final : public Component, public IReusable {
public:
    /// The pool container it was handed out in; it goes back under it.
    Ref<Object> root;

    void OnObjectReuse() override;
    /// Once placed under the unit and at the hit point.
    void Init();
    void Destroy() override;
};

/// A heal amount, "+35", that rises 0.5 world units in 0.5 s and goes back to where it was handed out.
class TextHP final : public Component, public IReusable {
public:
    Ref<Text> txtHP;
    Vec3 cachePos{0.f};

    void OnObjectReuse() override;
    void SetTextHP(int hp);
    void Destroy() override;
};

}  // namespace tv
