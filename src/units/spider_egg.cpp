/*
 * Runs an egg from its hand-out to its end, which comes by blows or by hatching. Both ways meet in
 * `Dead`, which starts the death clip, and the clip's events do the rest. `isKill` tells the two
 * apart: it is set before `Dead` on a fatal blow, and the spawn step checks it.
 */
#include "units/spider_egg.hpp"

#include "battle/game_manager.hpp"
#include "battle/health_bar.hpp"
#include "battle/walkable_draw.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/collider.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(SpiderEgg, MonsterBase, animator, boxCollider, healthBar, data, spiderPrefab, EventSkillComplete,
             EventDeadTrigger, EventDeadComplete)

namespace {

constexpr std::string_view kHatchSound = "EggHatchSFX";
constexpr std::string_view kBreakSound = "EggBreakSFX";

}  // namespace

void SpiderEgg::OnCreate() {
    MonsterBase::OnCreate();
    // The egg is its own health and death handler, so calls through these base references land
    // here.
    iHealth = Ref<IHealth>(this);
    iDeath = Ref<IDeath>(this);
}

void SpiderEgg::OnObjectReuse() {
    const int stage = GameStatic::curStageNum;
    // Without data the egg has 0 health, and the first blow that does damage breaks it.
    hp = data ? static_cast<float>(Formula::CalcHpMonster(data->baseHp, stage)) : 0.f;
    armor = data ? Formula::CalcArmorMonster(data->baseArmor, stage) : 0;
    killReward = data ? data->killReward : 0;
    currentHp = hp;
    countEvent = 0;
    if (boxCollider) boxCollider->SetEnabled(true);
    isKill = false;
    isDead = false;
}

void SpiderEgg::ApplyDamage(float damage) {
    if (isDead) return;
    // With armour 20 a blow of 50 costs 50 x 120 / 100 = 60.
    currentHp -= damage * static_cast<float>(armor + 100) / 100.f;
    if (currentHp > 0.f) {
        if (healthBar) healthBar->SetHealthBar(currentHp, hp);
        return;
    }
    isKill = true;
    SoundManager::Play(kBreakSound, object().Position());
    Dead();
}

void SpiderEgg::ApplyDamageToNeighbourOject(float damage, float radius) {
    HitAround(centerPoint(), radius, LayerMask::Of(object().layer), object().tag,
              [&](IHealth& health) { health.ApplyDamage(damage); });
}

void SpiderEgg::ApplyDamageToNeighbourOject(int id, float damage, float radius) {
    HitAround(centerPoint(), radius, LayerMask::Of(object().layer), object().tag,
              [&](IHealth& health) { health.ApplyDamage(id, damage); });
}

void SpiderEgg::EventSkillComplete() {
    if (isDead) return;
    // Counts 1 and 2 return and the third goes on to `Dead`, with `isKill` still false so that the
    // brood appears.
    if (++countEvent < kHatchAfterCycles) return;
    Dead();
}

// Has no guard of its own: both callers check `isDead` first, so the kill is reported once.
void SpiderEgg::Dead() {
    isDead = true;
    if (boxCollider) boxCollider->SetEnabled(false);
    if (healthBar) healthBar->DeActive();
    if (animator) animator->SetTrigger("dead");
    if (gameManager) std::erase(gameManager->listCampB, Ref<Object>(&object()));
    OnKilled();
}

void SpiderEgg::EventDeadTrigger() {
    if (isKill) return;
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager || !spiderPrefab) return;
    const Vec2 at = Vec2(object().Position());
    for (int i = 0; i < kBrood; ++i) {
        // Each spider draws its own point near the egg, and the point's y also serves as its z.
        const Vec2 point = DrawWalkableNear(manager->walkableArea.get(), at);
        manager->PoolSpawnMonster(spiderPrefab, {point, point.y});
    }
    SoundManager::Play(kHatchSound, object().Position());
}

void SpiderEgg::EventDeadComplete() {
    Destroy();
}

}  // namespace tv
