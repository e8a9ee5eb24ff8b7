/*
 * Charges gold for soldiers of one kind and moves the price with purchases and deaths. InitView
 * sets the kind before it activates the slot, because OnCreate reads the tier by it and OnEnable
 * listens for deaths by it. Start settles the opening price, the floor for later drops.
 * OnClickSummon then raises the cost by Step and OnSummonChange lowers it, both ending in SetCost
 * so that label and tint follow.
 */
#include "battle/btn_summon.hpp"

#include <algorithm>
#include <string>

#include "battle/game_manager.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(BtnSummon, Component, frame, icon, mask, txtGold, icons, timeCooldown, cost, OnClickSummon)

namespace {

constexpr float kRiseSeconds = 0.5f;
constexpr float kCooldownSteps = 100.f;
constexpr int kSummonTutorial = 11;
const Color kCannotPay{0.25f, 0.25f, 0.25f, 1.f};
/// The mission kind that makes summons of some tiers dearer.
constexpr int kDearerMission = 16;

/// The key under which a death of this kind is raised.
EventKey DeathKey(int soldierId) {
    // Registering and removing both build their key here, so summonID must stay the same between
    // OnEnable and OnDisable for the listener to be found again.
    return EventKey(static_cast<EnumID::SoldierID>(soldierId));
}

}  // namespace

void BtnSummon::InitView(int national, int soldierId) {
    summonNational = national;
    summonID = soldierId;
    if (icon && national >= 0 && national < static_cast<int>(icons.size())) icon->sprite = icons[national];
    object().SetActive(true);
}

void BtnSummon::OnCreate() {
    startCost_ = cost;
    // An unknown kind leaves type as it was; at 0 the price moves by 50.
    if (const SoldierPrefs* kind = GameStatic::getSoldierPref(summonID)) type = kind->m_type;
}

void BtnSummon::OnEnable() {
    EventManager::RegisterListener(EventID::Currency::gold, this, &BtnSummon::OnGoldValue);
    EventManager::RegisterListener(DeathKey(summonID), this, &BtnSummon::OnSummonChange);
}

void BtnSummon::OnDisable() {
    EventManager::RemoveListener(EventID::Currency::gold, this, &BtnSummon::OnGoldValue);
    EventManager::RemoveListener(DeathKey(summonID), this, &BtnSummon::OnSummonChange);
}

void BtnSummon::Start() {
    if (const Ref<Rect> place = Get<Rect>()) {
        const Ref<Rect> held = place;
        Tween::Value(*this, place->position.y, kRiseY, kRiseSeconds, [held](float y) {
            if (held) held->position.y = y;
        }).SetEase(Ease::OutBack);
    }
    rateRatio = static_cast<float>(timeCooldown) / kCooldownSteps;
    const Ref<GameManager> manager = GameManager::Instance;
    if (manager && !manager->GetMissionStatus(kDearerMission)) {
        if (const BaseMissionType* dearer = manager->PlayedMission(kDearerMission);
            dearer && std::ranges::find(dearer->IDHeroArray(), type) != dearer->IDHeroArray().end()) {
            cost *= dearer->RatioGold();
        }
        startCost_ = cost;  // a death brings the price back down to this, not below
    }
    SetCost();
}

void BtnSummon::OnGoldValue(const EventParam& /*param*/) {
    Tint();
    // The tutorial needs army 0, an unfinished tutorial and gold that covers the price, so it
    // prompts for a soldier the player can pay for.
    if (GameStatic::CurrentGold() < cost || summonNational != 0 || Tutorials::IsComplete(kSummonTutorial)) return;
    if (const Ref<GameManager> manager = GameManager::Instance) {
        manager->tutorials.GetTutorial(kSummonTutorial)
            .Show(TutorialAction(*this, &BtnSummon::OnClickSummon), Ref<Object>(&object()), Vec2{100.f});
    }
}

void BtnSummon::Tint() {
    const Color tint = GameStatic::CurrentGold() < cost ? kCannotPay : Color{1.f, 1.f, 1.f, 1.f};
    // Alpha is carried over, so tinting does not undo a fade.
    color = Color{tint.r, tint.g, tint.b, color.a};
    if (icon) icon->color = color;
}

void BtnSummon::OnClickSummon() {
    if (isCooldown || GameStatic::CurrentGold() < cost) return;
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) return;
    const auto prefab = manager->soldierResources.find(summonID);
    // The refusals all come before the gold is taken, so a kind with no prefab costs nothing.
    if (prefab == manager->soldierResources.end()) return;
    SoundManager::Play("ButtonClickSFX");
    GameStatic::SetCurrentGold(GameStatic::CurrentGold() - cost);

    isCooldown = true;
    if (mask) mask->fill = 1.f;
    const float step = rateRatio;
    const float seconds = static_cast<float>(timeCooldown);
    StartRoutine(CoroutineUtils::Blink(
        seconds, step,
        [this, step, seconds](bool) {
            if (mask) mask->fill -= step / seconds;
        },
        [this] {
            isCooldown = false;
            if (mask) mask->fill = 0.f;
        }));

    manager->PoolSpawnSoldierWithEffect(prefab->second);
    // At tier 1 the step is 100: with 450 gold and a price of 200, 250 gold is left, the price
    // becomes 300 and SetCost darkens the slot.
    cost += Step();
    SetCost();
    ++GameStatic::TrackingDailySoldierCalled;
}

void BtnSummon::OnSummonChange(const EventParam& /*param*/) {
    // At tier 1 a price of 400 falls to 300, while one already at its start of 200 stays there,
    // however many deaths follow.
    cost = std::max(cost - Step(), startCost_);
    SetCost();
}

void BtnSummon::SetCost() {
    if (txtGold) txtGold->text = std::to_string(cost);
    Tint();
}

}  // namespace tv
