#pragma once

#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

namespace tv {

/// A pooled burst such as blood or a reward's coin: each hand-out springs it up from a third of its size past its
/// size, lifts it by `rise`, fades it after `hold` and gives it back to the pool, all in scaled time. Its renderer is
/// the first one on its object.
class Splash final : public Component, public IReusable {
public:
    float grow = 0.1f;   ///< Seconds to its full size, overshooting on the way.
    float hold = 0.15f;  ///< Seconds at full colour after it has grown.
    float fade = 0.25f;  ///< Seconds to nothing.
    float rise = 0.f;    ///< World units it lifts over its whole life.

    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }

private:
    Vec2 size_{0.f};
    bool measured_ = false;
};

}  // namespace tv
