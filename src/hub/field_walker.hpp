#pragma once

#include <optional>
#include <string>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Animator;
class NavAgent;

/// The player's knight on the first field: a tap on the field, not on the UI, walks it there by the agent's way
/// round the obstacles, and where it arrives it swings. The blow lands on the attack clip's `EventAttack`.
///
/// Needs a `NavAgent` and an `Animator` with the fighter's parameters (`run`, `atk1`) on its object.
/// It faces the way it walks by the sign of its x scale.
class FieldWalker final : public Component {
public:
    /// Shown where the blow lands: `hitPoint` in the knight's own units, as it faces right.
    Template hitEffect;
    Vec2 hitPoint{0.6f, 0.45f};
    /// Sound groups: at the blow, and at each footfall of the walk.
    std::string swingSound, hitSound, stepSound;

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

    // The attack clip's events.
    void OnAnimationStart();
    void EventAttack();
    void OnAnimationEnd();

private:
    void WalkTo(Vec2 point);
    void Arrived();
    void Face();
    void StepSounds();

    Ref<NavAgent> agent_;
    Ref<Animator> animator_;
    /// A tap during a swing: the knight sets off when the swing is over.
    std::optional<Vec2> waiting_;
    bool swinging_ = false;
    /// The footfall of the walk clip last heard: two to a play.
    int footfall_ = -1;
};

}  // namespace tv
