/*
 * Drives the objects that skills and items place in a battle. Bag areas look for units in a box
 * and hand each match to Act, which starts the effect on the unit. Marks remember their parent on
 * reuse and go back to it in Destroy, so they can be used again. Fires and arrows wait for a
 * trigger contact with targetTag instead of searching. Setup is done in OnObjectReuse, so it must
 * run for each new use.
 */
#include "units/effect_objects.hpp"

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/time.hpp"
#include "state/constant.hpp"
#include "units/unit_bases.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(BagArea, Component, timeDestroy, targetLayerMask, Destroy)
TV_COMPONENT(Thunder, BagArea)
TV_COMPONENT(Freeze, BagArea)
TV_COMPONENT(Poison, BagArea)
TV_COMPONENT(Wrath, BagArea)
TV_COMPONENT(Speed, BagArea)
TV_COMPONENT(UnitMark, Component, Destroy)
TV_COMPONENT(FreezeEffect, UnitMark, animator)
TV_COMPONENT(PoisonEffect, UnitMark)
TV_COMPONENT(WrathEffect, UnitMark)
TV_COMPONENT(SpeedEffect, UnitMark)
TV_COMPONENT(SnareEffect, UnitMark)
TV_COMPONENT(BloodEffect, Component, Destroy)
TV_COMPONENT(FireEffect, Component, animator, boxCollider, targetTag, Dead, Destroy)
TV_COMPONENT(PushArrowEffect, Component, boxCollider, targetTag, Destroy)
TV_COMPONENT(ArrowGreenEffect, Component, boxCollider, targetTag, Destroy)

namespace {

constexpr float kThunderRate = 1.f;  // Seconds between strikes.
constexpr float kThawAt = 3.1f;      // Seconds into a freeze.
constexpr float kFireHeight = 4.f;   // World units above its aim where a fire starts.
constexpr float kFireFall = 0.5f;    // Seconds.
constexpr float kArrowLife = 3.f;    // Seconds at most.
constexpr float kPushStun = 3.f;

// Together with On, this lets an object without a collider pass through the same code: switching
// does nothing and On reports false.
void Switch(const Ref<Collider>& collider, bool on) {
    if (collider) collider->SetEnabled(on);
}

bool On(const Ref<Collider>& collider) {
    return collider && collider->IsEnabled();
}

}  // namespace

// Moves an object along a straight path in the given seconds, then calls landed. The path is asked
// for only after the first frame ends, which gives the spawner time to set the aim.
Routine DropWhenAimed(Object& self, std::function<std::pair<Vec3, Vec3>()> path, float seconds, Action landed) {
    const Ref<Object> held = &self;
    co_await EndOfFrame();
    const auto [from, to] = path();
    held->SetPosition(from);
    for (float t = 0.f; t < seconds && held;) {
        co_await EndOfFrame();
        t += Time::Delta();
        // The object may go away during a wait, so it is tested after each one. The last step uses
        // the end point itself rather than a mix, so a long frame can't overshoot.
        if (held) held->SetPosition(t >= seconds ? to : Mix(from, to, t / seconds));
    }
    if (held && landed) landed();
}

// Chooses whom a caster's skill hits. A plain monster aims at soldiers; a hypnotised monster, or a
// caster with another tag, aims at monsters.
std::string OpposingTag(const Object& caster) {
    const Ref<IEffect> effect = caster.Get<IEffect>();
    const bool forPlayer = caster.tag != Constant::MONSTER_TAG || (effect && effect->isHypnotize);
    return std::string(forPlayer ? Constant::MONSTER_TAG : Constant::SOLDIER_TAG);
}

// Bag areas.

void BagArea::OnObjectReuse() {
    if (const std::string_view sound = Sound(); !sound.empty()) SoundManager::Play(sound, object().Position());
    Search();
    // The method is given by name as a string, so a rename has to be carried into these calls by
    // hand.
    CallAfter(timeDestroy, "Destroy");
}

// A collider must be on the layer mask and also carry the wanted tag. Act runs once for each
// collider found, not once for each unit.
void BagArea::Search() {
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(Vec2(object().Position()), Box(), targetLayerMask)) {
        if (collider && collider->object().tag == Tag()) Act(collider->object());
    }
}

// Replaces the single search of the base with repeated ones, so a unit that walks in later can
// still be struck and one that stays can be struck again.
void Thunder::OnObjectReuse() {
    SoundManager::Play(Sound(), object().Position());
    CallAfter(timeDestroy, "Destroy");
    StartRoutine(CoroutineUtils::Blink(
        timeDestroy, kThunderRate, [this](bool) { Search(); }, [this] { Destroy(); }));
}

void Thunder::Act(Object& unit) {
    if (const Ref<IEffect> effect = unit.Get<IEffect>()) effect->Thunder();
}

void Freeze::Act(Object& unit) {
    if (const Ref<IEffect> effect = unit.Get<IEffect>()) effect->Freeze();
}

// Goes through MonsterBase rather than IEffect, as the other areas do, because bosses and towers
// have to be left out.
void Poison::Act(Object& unit) {
    const Ref<MonsterBase> monster = unit.Get<MonsterBase>();
    if (monster && !monster->isBoss && !monster->isTower && monster->iEffect) monster->iEffect->Poison();
}

void Wrath::Act(Object& unit) {
    if (const Ref<IEffect> effect = unit.Get<IEffect>()) effect->Wrath();
}

void Speed::Act(Object& unit) {
    if (const Ref<IEffect> effect = unit.Get<IEffect>()) effect->SpeedUp();
}

// Marks on units.

void UnitMark::OnObjectReuse() {
    rootParent = object().Parent();
}

void UnitMark::Destroy() {
    object().SetActive(false);
    object().SetParent(rootParent);
    // Comes after the parent is restored, because a local scale is relative to the parent.
    if (ResetsScale()) object().SetLocalScale(Vec2{1.f});
}

void FreezeEffect::OnObjectReuse() {
    UnitMark::OnObjectReuse();
    // The routine dies with the mark, so a freeze cut short never thaws on a later unit.
    StartRoutine(CoroutineUtils::WaitSeconds(kThawAt, [this] {
        if (animator) animator->SetTrigger("play");
    }));
}

// Sets how long the mark stays. Reuse starts no timer for it, so without this call it remains
// until Destroy is called some other way.
void SnareEffect::MakeTimeLive(float _timeLive) {
    StartRoutine(CoroutineUtils::WaitSeconds(_timeLive, [this] { Destroy(); }));
}

// Enemy skill objects.

void FireEffect::OnObjectReuse() {
    // Off during the fall, so the fire can't hurt what it passes on the way down; landing turns it
    // on.
    Switch(boxCollider, false);
    const Vec3 placed = object().Position();
    object().SetPosition(placed + Vec3{0.f, kFireHeight, 0.f});
    StartRoutine(DropWhenAimed(
        object(),
        [this, placed] {
            // Only the starting height depends on targetPos. With targetPos.y at 0 and the fire
            // placed at y = 1, it falls from 4 to 1 in half a second, straight down at the placed
            // x.
            return std::pair{Vec3{placed.x, targetPos.y + kFireHeight, placed.z}, placed};
        },
        kFireFall,
        [this] {
            Switch(boxCollider, true);
            if (animator) animator->SetTrigger("play");
            SoundManager::Play("SkillSupportFireBumSFX", object().Position());
        }));
}

void FireEffect::OnTriggerEnter(Collider& other) {
    if (!On(boxCollider) || other.object().tag != targetTag) return;
    const Ref<IHealth> health = other.object().Get<IHealth>();
    if (!health) return;
    // Switched off before the damage, so one landing hurts one unit. A contact without IHealth
    // leaves the collider on for the next.
    Switch(boxCollider, false);
    health->ApplyDamage(damage);
}

void FireEffect::Dead() {
    Switch(boxCollider, false);
    if (animator) animator->SetTrigger("dead");
}

void FireEffect::Destroy() {
    object().SetActive(false);
    Switch(boxCollider, false);
}

void PushArrowEffect::OnObjectReuse() {
    Switch(boxCollider, true);
    CallAfter(kArrowLife, "Destroy");
}

// The collider stays on after a hit, so one arrow can push and stun several units during its life.
void PushArrowEffect::OnTriggerEnter(Collider& other) {
    if (other.object().tag != targetTag) return;
    if (const Ref<IEffect> effect = other.object().Get<IEffect>()) effect->PushAndStun(kPushStun, isFace);
}

void ArrowGreenEffect::OnObjectReuse() {
    Switch(boxCollider, true);
    CallAfter(kArrowLife, "Destroy");
}

void ArrowGreenEffect::OnTriggerEnter(Collider& other) {
    if (other.object().tag != targetTag) return;
    const Ref<IEffect> effect = other.object().Get<IEffect>();
    if (!effect) return;
    // The push comes before the damage, so it reaches the unit before this hit can kill it. A unit
    // without IEffect has already been skipped and takes no damage either.
    effect->PushAndSlow(!isFlip);
    if (const Ref<IHealth> health = other.object().Get<IHealth>()) health->ApplyDamage(damage);
}

}  // namespace tv
