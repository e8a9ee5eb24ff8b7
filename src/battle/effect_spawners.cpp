// The short-lived visuals of a battle and the loot that monsters leave, each a copy from the scene's pool that gives
// itself back.

#include "battle/game_manager.hpp"
#include "platform/scene/random.hpp"
#include "units/effect_objects.hpp"
#include "utils/math_utils.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

namespace {

// Every spawner here takes its copy through this helper. It gives null when the scene has no pool
// or the template is unset, so a caller that goes on to use the copy has to test it first.
Ref<Object> At(const Template& prefab, Vec3 position) {
    const Ref<PoolManager> pool = PoolManager::instance();
    return pool && prefab ? pool->ReuseObject(prefab, position) : nullptr;
}

// The copy is taken at the origin because its real place is known only relative to the parent. The
// local position is set after the parent, so that it counts from the new parent and not from the
// one before.
Ref<Object> On(const Template& prefab, Vec3 localPosition, const Ref<Object>& parent) {
    const Ref<Object> copy = At(prefab, Vec3{0.f});
    if (!copy) return nullptr;
    copy->SetParent(parent, false);
    copy->SetLocalPosition(localPosition);
    return copy;
}

}  // namespace

void GameManager::CreateTextHP(Vec3 position, int amount) {
    if (const Ref<Object> text = At(hpRecoverText, position)) text->Send("SetTextHP", amount);
}

void GameManager::AddBloodEffect(Vec3 position) {
    if (bloodEffect.empty()) return;
    // An empty list has already been turned away, so the range holds at least index 0; with one
    // template the pick is 0.
    const int pick = Random::Range(0, static_cast<int>(bloodEffect.size()));
    // The height y is passed as the depth too, and the caller's own z is dropped: a hit at (2, 3,
    // 9) places the blood at (2, 3, 3).
    At(bloodEffect[pick], {position.x, position.y, position.y});
}

void GameManager::AddGoldRewardEffect(Vec3 position) {
    At(goldRewardEffect, position);
}

Ref<Object> GameManager::addSlowEffect(Ref<Object> parent) {
    return On(slowEffect, Vec3{0.f}, parent);
}

Ref<Object> GameManager::addArmorBreakingEffect(Vec3 position) {
    return At(armorBreakingEffect, position);
}

Ref<Object> GameManager::addStunEffect(Vec3 localPosition, Ref<Object> parent) {
    return On(stunEffect, localPosition, parent);
}

Ref<Object> GameManager::addDeffEffect(Vec3 localPosition, Ref<Object> parent) {
    return On(buffDeffEffect, localPosition, parent);
}

Ref<Object> GameManager::addDamageEffect(Vec3 localPosition, Ref<Object> parent) {
    return On(damageEffect, localPosition, parent);
}

Ref<Object> GameManager::addExplosive(Vec3 position) {
    return At(effectExplosive, position);
}

Ref<Object> GameManager::addSilentEffect(Vec3 localPosition, Ref<Object> parent) {
    return On(effectSilent, localPosition, parent);
}

Ref<Object> GameManager::addCryEffect(Vec3 localPosition, Ref<Object> parent) {
    return On(effectCry, localPosition, parent);
}

// Unlike the other attached effects, the template comes from the caller and the copy is told how
// long to live, provided it carries a SnareEffect. A copy without one is still attached and
// returned.
Ref<Object> GameManager::AddRopeEffect(const Template& prefab, Vec3 localPosition, Ref<Object> parent, float time) {
    const Ref<Object> rope = At(prefab, Vec3{0.f});
    if (!rope) return nullptr;
    if (const Ref<SnareEffect> snare = rope->Get<SnareEffect>()) snare->MakeTimeLive(time);
    rope->SetParent(parent, false);
    rope->SetLocalPosition(localPosition);
    return rope;
}

void GameManager::AddHitText(Vec3 position, Ref<Object> parent) {
    // The drawn index points into this list, so its order must match the weights in probHitText:
    // the 5 at index 1 belongs to crit, the 0 at index 8 to shunt.
    const Template* words[] = {&bzzt, &crit, &kapow, &kboom, &miss, &oof, &pow, &puff, &shunt, &sok, &whaam, &zap};
    const int pick = static_cast<int>(RandomUtils::Choose(probHitText));
    if (pick < 0) return;
    const Ref<Object> word = At(*words[pick], Vec3{0.f});
    if (!word) return;
    word->SetParent(parent, true);
    word->SetPosition(position);
    // Init goes last, since it starts the rise from the local position that the parent and the hit
    // point have just set.
    word->Send("Init");
}

void GameManager::AddHeapOfGoldDiamond(Vec3 position) {
    // The second draw is made only when the first fails. With even draws from 0 to 1, diamonds
    // come in 2% of the calls and gold in 0.98 × 0.08, about 7.8%; the rest leave nothing.
    if (Random::Value() > 0.98f) {
        if (const Ref<Object> heap = At(heapOfDiamond, position)) heap->Send("SetGoldToText", Random::Range(1, 5));
    } else if (Random::Value() > 0.92f) {
        if (const Ref<Object> heap = At(heapOfGold, position)) heap->Send("SetGoldToText", Random::Range(10, 30));
    }
}

void GameManager::AddEffectCamp(Vec3 position) {
    At(effectCamp, position);
}

}  // namespace tv
