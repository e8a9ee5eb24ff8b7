/*
 * Walks a figure to the point pressed on the field and has it swing on arrival. Update passes a
 * press that is not over an interface object to WalkTo, and the agent's destinationReached leads
 * to Arrived, which triggers the swing. OnAnimationStart and OnAnimationEnd bracket the swing
 * through swinging_; a point given in between is kept in waiting_ and walked to at the end.
 */
#include "hub/field_walker.hpp"

#include <cmath>
#include <utility>

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/render/camera.hpp"
#include "utils/pointer_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(FieldWalker, Component, hitEffect, hitPoint, swingSound, hitSound, stepSound, OnAnimationStart,
             EventAttack, OnAnimationEnd)

namespace {

/// Slower than this across the field, in world units a second, the knight keeps the way it faces.
constexpr float kTurnSpeed = 0.05f;

}  // namespace

void FieldWalker::OnCreate() {
    agent_ = Get<NavAgent>();
    animator_ = Get<Animator>();
    if (!agent_ || !animator_) {
        Log::Fault(object().Path() + ": a FieldWalker needs a NavAgent and an Animator");
        SetEnabled(false);
        return;
    }
    agent_->destinationReached.Add(this, &FieldWalker::Arrived);
}

void FieldWalker::Update() {
    if (!input().PointerPressed() || PointerUtils::IsPointerOverGameObject()) return;
    if (const Ref<Camera> camera = Camera::Main()) WalkTo(camera->ScreenToWorld(input().PointerPosition()));
}

void FieldWalker::LateUpdate() {
    Face();
    StepSounds();
}

void FieldWalker::WalkTo(Vec2 point) {
    // The animator is asked too, so a swing cut off before OnAnimationEnd cannot hold back later
    // walks. A newer point replaces the one waiting.
    if (swinging_ && animator_->IsInState("attack")) {
        waiting_ = point;
        return;
    }
    // A swing asked for on arrival but not yet begun gives way to the new walk.
    animator_->ResetTrigger("atk1");
    if (agent_->SetDestination(point)) animator_->SetBool("run", true);
}

void FieldWalker::Arrived() {
    animator_->SetBool("run", false);
    animator_->SetTrigger("atk1");
}

void FieldWalker::OnAnimationStart() {
    swinging_ = true;
}

void FieldWalker::EventAttack() {
    const Vec3 at{object().LocalToWorld().Point(hitPoint), 0.f};
    SoundManagerExtensionMethods::PlaySound(swingSound, at);
    SoundManagerExtensionMethods::PlaySound(hitSound, at);
    if (hitEffect) hitEffect.Instantiate(at);
}

void FieldWalker::OnAnimationEnd() {
    swinging_ = false;
    // Emptied before WalkTo runs, so the same point is not walked to again after the next swing.
    if (const std::optional<Vec2> point = std::exchange(waiting_, std::nullopt)) WalkTo(*point);
}

void FieldWalker::Face() {
    const float across = agent_->Velocity().x;
    if (std::abs(across) < kTurnSpeed) return;
    Vec2& scale = object().localScale;
    // Only the sign changes: a scale of 1.2 moving left becomes -1.2.
    scale.x = std::copysign(scale.x, across);
}

void FieldWalker::StepSounds() {
    if (!animator_->IsInState("walk")) {
        // No real footfall is -1, so the first step of the next walk is heard.
        footfall_ = -1;
        return;
    }
    // The walk clip puts a foot down at its start and halfway.
    const int footfall = static_cast<int>(std::floor(animator_->NormalizedTime() * 2.f));
    // One sound per half clip: times 0.5 to just under 1 all give footfall 1.
    if (footfall == footfall_) return;
    footfall_ = footfall;
    SoundManagerExtensionMethods::PlaySound(stepSound, object().Position());
}

}  // namespace tv
