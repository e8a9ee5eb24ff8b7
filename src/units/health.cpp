/*
 * Takes raw blows and heals for soldiers, monsters, the hero and bosses, and writes the result
 * into the hit points that the unit's controller holds. A blow is cut by armour and taken off;
 * then either the bar is refreshed or the controller's Dead starts the death. Kills of monsters
 * and bosses also raise quest counters, sorted by the attacker's id when the blow carries one.
 * Splash blows go through HitAround, which calls back into the receivers' own ApplyDamage.
 * OnCreate has to run first, because the damage and heal methods use the controller it stores
 * without testing it.
 */
#include "units/health.hpp"

#include <algorithm>

#include "battle/game_manager.hpp"
#include "battle/health_bar.hpp"
#include "battle/pvp_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/graphic.hpp"
#include "state/game_static.hpp"
#include "units/boss_controller.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"

namespace tv {

TV_COMPONENT(HealthBase, Component)
TV_COMPONENT(SoldierHealth, HealthBase, healthBar)
TV_COMPONENT(MonsterHealth, HealthBase, healthBar)
TV_COMPONENT(PlayerHealth, HealthBase, fill)
TV_COMPONENT(BossHealth, HealthBase, canvasHealth, imgFill, Active, DeActive)

namespace {

/// Below this share of its hit points a unit's low-health special fires.
constexpr float kBombShare = 0.35f;
// Soldier 61002's share. The comparison is strict: with 200 maximum hit points the trigger comes
// below 80, not at 80.
constexpr float kShieldShare = 0.4f;
constexpr float kRageShare = 0.45f;
/// Seconds a boss's bar shows after a blow that found it hidden.
constexpr float kBossBarShown = 0.5f;

// The unit's own reference wins and the shared instance is the fallback. Both may be null, so
// callers test the result before use.
Ref<GameManager> Manager(const UnitBase& unit) {
    return unit.gameManager ? unit.gameManager : GameManager::Instance;
}

/// The quest counters that a kill raises, by who dealt it.
void CountKill(int id, bool byKind) {
    // Without a kind only the two totals at the end rise. With one, id 61003 raises the soldier
    // counter and both totals, while an id that matches no branch still counts in the totals.
    if (byKind) {
        const bool legend = (id >= 61001 && id <= 61005) || (id >= 62001 && id <= 62005) || id == 63001;
        if (id == kTowerAttacker) {
            ++GameStatic::TrackingEnemiesDestroyedByTower;
        } else if (legend) {
            ++GameStatic::TrackingEnemiesDestroyedBySoldier;
        } else if (id >= 90001 && id <= 90007) {
            ++GameStatic::TrackingEnemiesDestroyedByHero;
        }
    }
    ++GameStatic::TrackingEnemiesDestroyed;
    ++GameStatic::TrackingEnemiesDailyDestroyed;
}

/// What a heal of `amount` adds to `current` below `maximum`.
float Healed(float current, float maximum, int amount) {
    // The gain is cut at the maximum: at 90 of 100 a heal of 25 counts as 10, a heal of 5 as 5.
    // Callers use this for the arena's tally only and clamp the hit points themselves.
    return current + static_cast<float>(amount) >= maximum ? maximum - current : static_cast<float>(amount);
}

void TellPool(const Ref<PVPController>& pool, bool isEnemy, float amount) {
    // Does nothing outside the arena mode. Heals come through here too, as a negative amount, so
    // the side's tally moves the other way by the points regained.
    if (!GameStatic::isPVPMode || !pool) return;
    if (isEnemy) {
        pool->MakeDamageEnemy(amount);
    } else {
        pool->MakeDamagePlayer(amount);
    }
}

}  // namespace

float HealthBase::ArmourBlow(float damage, int armor) {
    // A blow of 30 on armour 50 takes 30 * 100 / 150 = 20; armour 100 halves a blow. The clamp
    // keeps the divisor at 100 or more, so armour can never enlarge a blow or lead to a division
    // by zero.
    return damage * (100.f / static_cast<float>(std::max(armor, 0) + 100));
}

Ref<IHealth> HealthOf(const Object& object) {
    // Looks one level up and no further. The result is null when neither object has a health, so
    // callers must test it.
    if (Ref<IHealth> own = object.Get<IHealth>()) return own;
    const Ref<Object> parent = object.Parent();
    return parent ? parent->Get<IHealth>() : nullptr;
}

// Soldiers.

void SoldierHealth::OnCreate() {
    soldier = object().Get<SoldierController>();
    // A bar already wired to the component is kept; the search through the children is only for
    // one left empty.
    if (!healthBar) healthBar = object().GetInChildren<HealthBar>(Search::All);
}

void SoldierHealth::OnEnable() {
    isShield = false;
}

void SoldierHealth::ApplyDamage(float damage) {
    SoldierController& unit = *soldier;
    // A soldier that is dead, flagged isImportal or already at zero takes nothing, so no blood is
    // shown and Dead is not called a second time from here.
    if (unit.isDead || unit.isImportal || unit.currentHp <= 0.f) return;
    const float blow = ArmourBlow(damage, unit.armor);
    // The arena's tally is charged only for points the soldier still had. With 30 left, a blow of
    // 50 after armour reports 30, although currentHp itself drops to -20.
    const float lost = std::min(blow, unit.currentHp);
    unit.currentHp -= blow;
    TellPool(unit._pvpController, unit.isEnemy, lost);
    if (const Ref<GameManager> manager = Manager(unit)) manager->AddBloodEffect({unit.centerPoint(), 0.f});
    // A killing blow returns before the bar and the low-health triggers, so a dying soldier does
    // not start skill1 over its death.
    if (unit.currentHp <= 0.f) {
        unit.Dead();
        return;
    }
    if (healthBar) healthBar->SetHealthBar(unit.currentHp, unit.hp);
    // Soldier 62003 has no latch: every blow it survives below its share sets the trigger again.
    // Soldier 61002 sets it once, and isShield then blocks it until OnEnable clears the flag.
    if (unit.selfID == 62003 && unit.currentHp < kRageShare * unit.hp && unit.animator) {
        unit.animator->SetTrigger("skill1");
    } else if (unit.selfID == 61002 && !isShield && unit.currentHp < kShieldShare * unit.hp) {
        isShield = true;
        if (unit.animator) unit.animator->SetTrigger("skill1");
    }
}

// The attacker's id is dropped, since the death of a soldier raises none of the kill counters.
void SoldierHealth::ApplyDamage(int /*id*/, float damage) {
    ApplyDamage(damage);
}

void SoldierHealth::ApplyDamageToNeighbourOject(float damage, float radius) {
    // The search uses the soldier's own layers and tag, so the splash lands on its own side.
    // HitAround leaves nobody out: the soldier's own collider counts as well if it is in the
    // circle and matches.
    HitAround(soldier->centerPoint(), radius, soldier->selfLayerMask, soldier->selfTag,
              [&](IHealth& health) { health.ApplyDamage(damage); });
}

void SoldierHealth::ApplyDamageToNeighbourOject(int id, float damage, float radius) {
    HitAround(soldier->centerPoint(), radius, soldier->selfLayerMask, soldier->selfTag,
              [&](IHealth& health) { health.ApplyDamage(id, damage); });
}

void SoldierHealth::AdditionHealth(int hp) {
    SoldierController& unit = *soldier;
    if (unit.isDead || unit.isImportal || unit.currentHp <= 0.f) return;
    if (const Ref<GameManager> manager = Manager(unit)) manager->CreateTextHP({unit.centerPoint(), 0.f}, hp);
    // Must be worked out before currentHp changes, because the gain is measured from the old
    // value.
    const float healed = Healed(unit.currentHp, unit.hp, hp);
    unit.currentHp = std::min(unit.hp, unit.currentHp + static_cast<float>(hp));
    TellPool(unit._pvpController, unit.isEnemy, -healed);
    if (healthBar) healthBar->SetHealthBar(unit.currentHp, unit.hp);
}

// Monsters.

void MonsterHealth::OnCreate() {
    monster = object().Get<MonsterController>();
    if (!healthBar) healthBar = object().GetInChildren<HealthBar>(Search::All);
}

void MonsterHealth::OnEnable() {
    isSkill13014 = false;
}

// Shared by both ApplyDamage overloads, which test isDead first and handle the death themselves
// when this returns false. Hit text and blood are shown for the killing blow too; the bar and the
// specials only for a monster that survives.
bool MonsterHealth::Hurt(float damage) {
    MonsterController& unit = *monster;
    unit.currentHp -= ArmourBlow(damage, unit.armor);
    if (const Ref<GameManager> manager = Manager(unit)) {
        manager->AddHitText({unit.topPoint(), 0.f}, unit.selfTransform);
        manager->AddBloodEffect({unit.centerPoint(), 0.f});
    }
    if (unit.currentHp <= 0.f) return false;
    if (healthBar) healthBar->SetHealthBar(unit.currentHp, unit.hp);
    if (unit.selfID == 12012 && unit.currentHp < kBombShare * unit.hp) {
        unit.DoExplosive();  // each blow below the share doubles the speed again, as it always has
    } else if (unit.selfID == 13014 && !isSkill13014 && unit.currentHp < kBombShare * unit.hp) {
        // The flag goes up even without an animator, so the skill gets one chance in a life.
        if (unit.animator) unit.animator->SetTrigger("skill1");
        isSkill13014 = true;
    }
    return true;
}

void MonsterHealth::ApplyDamage(float damage) {
    // The order of the test matters: for a dead monster the short circuit keeps Hurt from running
    // at all. When Hurt returns true the monster lived and nothing more is due.
    if (monster->isDead || Hurt(damage)) return;
    monster->Dead();
    CountKill(0, false);
}

void MonsterHealth::ApplyDamage(int id, float damage) {
    if (monster->isDead || Hurt(damage)) return;
    // Here the attacker is known, so the kill is also sorted by its id before the death starts.
    CountKill(id, true);
    monster->Dead();
}

void MonsterHealth::ApplyDamageToNeighbourOject(float damage, float radius) {
    HitAround(monster->centerPoint(), radius, monster->selfLayerMask, monster->selfTag,
              [&](IHealth& health) { health.ApplyDamage(damage); });
}

void MonsterHealth::ApplyDamageToNeighbourOject(int id, float damage, float radius) {
    HitAround(monster->centerPoint(), radius, monster->selfLayerMask, monster->selfTag,
              [&](IHealth& health) { health.ApplyDamage(id, damage); });
}

void MonsterHealth::AdditionHealth(int hp) {
    MonsterController& unit = *monster;
    // A heal of zero or less, or one on a monster at full health, shows no number and changes
    // nothing, but the bar is still redrawn below.
    if (hp > 0 && unit.currentHp < unit.hp) {
        if (const Ref<GameManager> manager = Manager(unit)) manager->CreateTextHP({unit.centerPoint(), 0.f}, hp);
        unit.currentHp = std::min(unit.hp, unit.currentHp + static_cast<float>(hp));
    }
    if (healthBar) healthBar->SetHealthBar(unit.currentHp, unit.hp);
}

// The hero.

void PlayerHealth::OnCreate() {
    player = object().Get<PlayerController>();
}

void PlayerHealth::ApplyDamage(float damage) {
    PlayerController& hero = *player;
    if (hero.isDead || hero.CurrentHp() <= 0.f) return;
    // Any blow that gets past the guard sets this count back to zero, even one that armour cuts to
    // almost nothing.
    hero.timeWaitAutoHP = 0.f;
    const float blow = ArmourBlow(damage, hero.def);
    // Capped at what the hero had left, as for soldiers, so that overkill does not reach the
    // arena's tally.
    const float lost = std::min(blow, hero.CurrentHp());
    hero.SetCurrentHp(hero.CurrentHp() - blow);
    TellPool(hero._pvpController, hero.isEnemy, lost);
    if (const Ref<GameManager> manager = Manager(hero)) manager->AddBloodEffect({hero.centerPoint(), 0.f});
    if (hero.CurrentHp() <= 0.f) {
        hero.Dead();
        // Set to zero outright, because the hit points may be below zero here and their share
        // would be negative.
        if (fill) fill->fill = 0.f;
    } else if (fill) {
        fill->fill = hero.CurrentHp() / static_cast<float>(hero.hp);
    }
}

void PlayerHealth::ApplyDamage(int /*id*/, float damage) {
    ApplyDamage(damage);
}

void PlayerHealth::ApplyDamageToNeighbourOject(float damage, float radius) {
    // The splash spreads from the pivot when the hero has one, otherwise from the computed centre
    // point.
    const Vec2 centre = player->centerPivot ? Vec2(player->centerPivot->Position()) : player->centerPoint();
    HitAround(centre, radius, player->selfLayerMask, player->selfTag,
              [&](IHealth& health) { health.ApplyDamage(damage); });
}

void PlayerHealth::ApplyDamageToNeighbourOject(int id, float damage, float radius) {
    const Vec2 centre = player->centerPivot ? Vec2(player->centerPivot->Position()) : player->centerPoint();
    HitAround(centre, radius, player->selfLayerMask, player->selfTag,
              [&](IHealth& health) { health.ApplyDamage(id, damage); });
}

void PlayerHealth::AdditionHealth(int hp) {
    PlayerController& hero = *player;
    if (hero.isDead || hero.CurrentHp() <= 0.f) return;
    if (const Ref<GameManager> manager = Manager(hero)) manager->CreateTextHP({hero.centerPoint(), 0.f}, hp);
    const float maximum = static_cast<float>(hero.hp);
    const float healed = Healed(hero.CurrentHp(), maximum, hp);
    hero.SetCurrentHp(std::min(maximum, hero.CurrentHp() + static_cast<float>(hp)));
    TellPool(hero._pvpController, hero.isEnemy, -healed);
    if (fill) fill->fill = hero.CurrentHp() / maximum;
}

// Bosses.

void BossHealth::OnCreate() {
    boss = object().Get<BossController>();
}

void BossHealth::ApplyDamage(float damage) {
    BossController& unit = *boss;
    if (unit.isDead) return;
    unit.currentHp -= ArmourBlow(damage, unit.armor);
    if (unit.currentHp > 0.f) {
        SetHealthBar(unit.currentHp, unit.hp);
        return;
    }
    unit.Dead();
    // Passes 0 rather than the hit points, which an overkill leaves negative. The call also brings
    // up a hidden bar, so the killing blow is seen.
    SetHealthBar(0.f, unit.hp);
    ++GameStatic::TrackingBossDestroyed;
    CountKill(0, false);
}

void BossHealth::ApplyDamage(int id, float damage) {
    BossController& unit = *boss;
    if (unit.isDead) return;
    unit.currentHp -= ArmourBlow(damage, unit.armor);
    if (unit.currentHp > 0.f) {
        SetHealthBar(unit.currentHp, unit.hp);
        return;
    }
    // A boss counts twice over: in the ordinary kill counters here and in the boss counter on the
    // next line.
    CountKill(id, true);
    ++GameStatic::TrackingBossDestroyed;
    unit.Dead();
    SetHealthBar(0.f, unit.hp);
}

void BossHealth::ApplyDamageToNeighbourOject(float damage, float radius) {
    HitAround(boss->centerPoint(), radius, boss->selfLayerMask, boss->selfTag,
              [&](IHealth& health) { health.ApplyDamage(damage); });
}

void BossHealth::ApplyDamageToNeighbourOject(int id, float damage, float radius) {
    HitAround(boss->centerPoint(), radius, boss->selfLayerMask, boss->selfTag,
              [&](IHealth& health) { health.ApplyDamage(id, damage); });
}

void BossHealth::SetHealthBar(float current, float total) {
    // The fill is written before the early return, so a bar already on screen follows each blow.
    if (imgFill) imgFill->fill = current / total;
    // A visible bar keeps its running timer. If a blow shows it and another lands 0.3 s later, it
    // still hides 0.5 s after the first.
    if (!canvasHealth || canvasHealth->IsActiveSelf()) return;
    Active();
    CancelCalls("DeActive");
    // The call is made by name, so the string has to match the method and its entry in the
    // TV_COMPONENT list above.
    CallAfter(kBossBarShown, "DeActive");
}

void BossHealth::Active() {
    if (canvasHealth) canvasHealth->SetActive(true);
}

void BossHealth::DeActive() {
    if (canvasHealth) canvasHealth->SetActive(false);
}

void HitAround(Vec2 centre, float radius, LayerMask layers, std::string_view tag,
               const std::function<void(IHealth&)>& hit) {
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(centre, radius, layers)) {
        // The tag is read from the collider's own object, although the health may then come from
        // its parent. A child collider therefore has to carry the side's tag itself to be hit.
        if (!collider || collider->object().tag != tag) continue;
        if (const Ref<IHealth> health = HealthOf(collider->object())) hit(*health);
    }
}

}  // namespace tv
