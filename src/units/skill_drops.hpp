#pragma once

#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

namespace tv {

class Animator;
class BoxCollider;

/// A fire that a boss calls down on the field. It falls for half a second from four units above `targetPos` onto
/// the spot where it was handed out, then burns there: the first soldier to touch it takes `damage`. The caster
/// writes `targetPos` and `damage` right after the hand-out; the fall starts at the end of that frame, so it uses
/// them. Its burning clip ends with `Dead`, its dying clip with `Destroy`.
class FireEffect final : public Component, public IReusable, public ContactListener {
public:
    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider;  ///< The burning area, a trigger.
    Vec3 targetPos{0.f};
    float damage = 0.f;

    void OnObjectReuse() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void Dead();
    void Destroy() override;

private:
    bool falling_ = false;  ///< Handed out, and its fall not yet started.
};

/// The arrow shared by the boss's push shot and its green shot: its caster slides it along x towards `targetPos`,
/// and it gives itself back three seconds after the hand-out, wherever it has got to.
class BossArrow : public Component, public IReusable, public ContactListener {
public:
    Ref<BoxCollider> boxCollider;
    float targetPos = 0.f;  ///< The x its caster slides it to.

    void OnObjectReuse() override;
    void Destroy() override;
};

/// Knocks every soldier it touches along `isFace` (towards +x when set) and stuns it for 3 s; it hurts nobody.
class PushArrowEffect final : public BossArrow {
public:
    bool isFace = false;

    void OnTriggerEnter(Collider& other) override;
};

/// Knocks every soldier it touches against `isFlip` (towards +x when clear), slows it and hurts it by `damage`.
class ArrowGreenEffect final : public BossArrow {
public:
    float damage = 0.f;
    bool isFlip = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
