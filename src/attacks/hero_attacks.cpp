/*
 * Carries out the knight's blows and skills and runs the objects those skills leave in the field.
 * Start fills the pools and reads two timings from the skill data; a cast then places a pooled
 * object, and for the ring and the broken ground also writes in the damage and the foes. Those two
 * strike later, when AttackTrigger searches a box and passes what it finds through SkillFoes,
 * while the two glows merely count down to Destroy. Destroy switches an object off instead of
 * deleting it, so a cast must overwrite whatever the previous one left in it.
 */
#include "attacks/hero_attacks.hpp"

#include <charconv>
#include <string>

#include "platform/content/reflect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Attack90001, PlayerAttackBase, skill1Prefab, skill2Prefab, skill3Prefab, skill4Prefab, ghostPrefab)
TV_COMPONENT(Attack90003, PlayerAttackBase, skin)
TV_COMPONENT(Skill1__90001, ReusableBase, targetLayerMask, AttackTrigger, Destroy)
TV_COMPONENT(Skill2__90001, Component, Destroy)
TV_COMPONENT(Skill3__90001, Component, targetLayerMask, AttackTrigger, Destroy)
TV_COMPONENT(Skill4__90001, Component, Destroy)
TV_COMPONENT(Controller__90001_Ghost, Component, Destroy)

namespace {

/// Part `index` of a skill's `args`, counted from 0 and split at '|', as a whole number; 0 when it is not one.
int ArgOf(const Asset<SkillItemBase>& skill, int index) {
    // A missing skill gives 0, just as a missing or unreadable part does, so callers cannot tell
    // these cases apart.
    if (!skill) return 0;
    const std::string_view args = skill->args;
    std::size_t begin = 0;
    for (int part = 0; part < index; ++part) {
        // With args "5|3|8" and index 2, begin moves from 0 to 2 to 4, and the part read is 8.
        begin = args.find('|', begin);
        if (begin == std::string_view::npos) return 0;
        ++begin;
    }
    // The last part has no '|' after it, so find gives npos, which min cuts down to the length of
    // the text.
    const std::size_t end = std::min(args.find('|', begin), args.size());
    int value = 0;
    // On failure from_chars leaves value at 0. It stops at the first character that is no digit,
    // so "2.5" reads as 2, and it skips no leading spaces.
    std::from_chars(args.data() + begin, args.data() + end, value);
    return value;
}

}  // namespace

SkillFoes FoesOf(const PlayerController& hero) {
    SkillFoes foes;
    foes.arena = GameStatic::isPVPMode;
    // The caster's side matters only in the arena; elsewhere the tag is "Monster" even if isEnemy
    // is set.
    foes.tag = foes.arena && hero.isEnemy ? "Soldier" : "Monster";
    foes.mask = hero.targetLayerMask;
    return foes;
}

bool SkillFoes::Hits(const Object& found, bool walkersOnly) const {
    if (found.tag != tag) return false;
    // In the arena both teams are soldiers. Castles and towers are always left alone.
    if (arena) {
        // This branch returns before walkersOnly is looked at, so the flag changes nothing in the
        // arena.
        const Ref<SoldierBase> unit = found.Get<SoldierBase>();
        return unit && !unit->isTower;
    }
    if (walkersOnly) {
        const Ref<MonsterController> unit = found.Get<MonsterController>();
        return unit && !unit->isTower;
    }
    const Ref<MonsterBase> unit = found.Get<MonsterBase>();
    return unit && !unit->isTower;
}

// The knight.

namespace {

/// World units around the foe that the shield bash reaches.
constexpr float kBashRadius = 0.25f;
/// Copies kept ready: two of each skill object, ten ghosts.
constexpr int kSkillPool = 2;
constexpr int kGhostPool = 10;
/// The earthbreaker strikes and heals by the knight's strongest blow times this.
constexpr float kEarthbreakerFactor = 1.5f;

}  // namespace

void Attack90001::Start() {
    if (const Ref<PoolManager> pool = PoolManager::instance()) {
        // The ring, the broken ground and the ghosts stay where they fell; the glows go round with the knight.
        for (const Template* prefab : {&skill1Prefab, &skill3Prefab}) {
            if (*prefab) pool->CreatePool(*prefab, kSkillPool, &pool->object());
        }
        if (ghostPrefab) pool->CreatePool(ghostPrefab, kGhostPool, &pool->object());
        for (const Template* prefab : {&skill2Prefab, &skill4Prefab}) {
            if (*prefab) pool->CreatePool(*prefab, kSkillPool, &object());
        }
    }
    // Both slots are needed because index 1 is read below; with fewer skills both timings stay 0.
    // Parts count from 0, so first-skill args of "10|3" give a stun of 3 s.
    if (player && player->skillable.size() >= 2) {
        timeStun = static_cast<float>(ArgOf(player->skillable[0], 1));
        timeReflect = static_cast<float>(ArgOf(player->skillable[1], 2));
    }
}

// The checks run from cheap to costly and the sound comes last, so a blow that fails any of them
// is silent. Since a success plays the sound, call this once per blow.
bool Attack90001::InReach() const {
    if (!player || !player->target) return false;
    const Caster caster = Cast();
    if (!caster.targetBase || !player->RaycastChecking()) return false;
    AttackRelays::MeleeSound(object());
    return true;
}

void Attack90001::Attack1() {
    if (InReach()) HitWithId(RollDamage());
}

void Attack90001::Attack2() {
    if (InReach()) Splash(RollDamage(), kBashRadius);
}

void Attack90001::Skill1() {
    if (!player || !player->target) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90001Skill1SFX", hero.target->Position());
    // The ring is placed at the foe's position at this moment and is given no parent here, so it
    // does not follow a foe who walks on.
    const Ref<Object> ring = PlaceObject(skill1Prefab, hero.target->Position());
    if (!ring) return;
    if (const Ref<Skill1__90001> judgement = ring->Get<Skill1__90001>()) {
        judgement->id = hero.selfID;
        judgement->damage = static_cast<float>(hero.atk);
        judgement->timeStun = timeStun;
        judgement->foes = FoesOf(hero);
    }
}

void Attack90001::Skill2() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90001Skill2SFX", object().Position());
    // A glow from another knight's pool is brought home, so that it follows this one.
    if (const Ref<Object> glow = PlaceObject(skill2Prefab, object().Position())) glow->SetParent(&object());
    hero.isReflect = true;
    const Ref<PlayerController> held = player;
    // The routine keeps its own reference to the knight and tests it on waking, since he may be
    // gone by then.
    StartRoutine(CoroutineUtils::WaitSeconds(timeReflect, [held] {
        if (held) held->isReflect = false;
    }));
}

void Attack90001::Skill3() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90001Skill3SFX", object().Position());
    // Built on atkMax with no roll: an atkMax of 40 gives a blow of 60.
    const float blow = static_cast<float>(hero.atkMax) * kEarthbreakerFactor;
    if (const Ref<Object> ground = PlaceObject(skill3Prefab, object().Position())) {
        if (const Ref<Skill3__90001> split = ground->Get<Skill3__90001>()) {
            split->_damage = blow;
            split->foes = FoesOf(hero);
        }
    }
    // The heal is the full blow, once, however many foes are struck and even if no ground could be
    // placed.
    if (hero.iHealth) hero.iHealth->AdditionHealth(RoundToInt(blow));
}

void Attack90001::Skill4() {
    if (!player) return;
    SoundManager::Play("90001Skill4SFX", object().Position());
    if (const Ref<Object> glow = PlaceObject(skill4Prefab, object().Position())) glow->SetParent(&object());
    player->IncreaseDefense();
}

// The knight's skill objects.

namespace {

// This length is fixed here, while the reflection itself lasts timeReflect from the skill data;
// changing one does not change the other.
constexpr float kShieldGlowSeconds = 8.f;
constexpr float kBulwarkGlowSeconds = 10.f;

}  // namespace

void Skill1__90001::OnEnable() {
    selfTransform = &object();
    size = {3.f, 1.f};
}

void Skill1__90001::AttackTrigger() {
    const SkillFoes& struck = foes;
    // An empty mask means no cast has filled in foes, so the object's own targetLayerMask is used
    // instead.
    const LayerMask mask = struck.mask.bits != 0 ? struck.mask : targetLayerMask;
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(Vec2(object().Position()), size, mask)) {
        if (!collider || !struck.Hits(collider->object())) continue;
        const Ref<IHealth> health = HealthOf(collider->object());
        const Ref<IEffect> effect = collider->object().Get<IEffect>();
        // A foe needs both parts: one with health but no IEffect is neither stunned nor struck.
        if (!health || !effect) continue;
        effect->Stun(timeStun);
        health->ApplyDamage(id, damage);
    }
}

void Skill1__90001::Destroy() {
    ResetDefault();
    object().SetActive(false);
}

void Skill2__90001::OnObjectReuse() {
    CallAfter(kShieldGlowSeconds, "Destroy");
}

void Skill3__90001::OnObjectReuse() {
    selfTransform = &object();
    size = {2.f, 0.8f};
}

void Skill3__90001::AttackTrigger() {
    const LayerMask mask = foes.mask.bits != 0 ? foes.mask : targetLayerMask;
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(Vec2(object().Position()), size, mask)) {
        // The true asks for walkers only, so outside the arena this skill passes over units the
        // ring would strike.
        if (!collider || !foes.Hits(collider->object(), true)) continue;
        // Unlike the ring, this blow carries no attacker id and needs no IEffect on the foe.
        if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(_damage);
    }
}

void Skill4__90001::OnObjectReuse() {
    CallAfter(kBulwarkGlowSeconds, "Destroy");
}

}  // namespace tv
