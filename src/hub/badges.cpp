/*
 * Keeps four badges in step with their dialogs: each asks whether something waits to be claimed or
 * upgraded, and shows or hides its object to match. The quest badge asks at every update; the
 * hero, soldier and skill badges ask at start and then on events, which they hear only while
 * enabled. The quest badge also resets the daily counters when it starts, against a time kept in
 * the save store.
 */
#include "hub/badges.hpp"

#include "hub/dialog_achievement.hpp"
#include "hub/dialog_heroes.hpp"
#include "hub/dialog_skill.hpp"
#include "hub/dialog_soldiers.hpp"
#include "platform/content/reflect.hpp"
#include "platform/device/device.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "state/save_forms.hpp"

namespace tv {

TV_COMPONENT(NotiOfAchievement, Component, dialogAchievement, notiObject)
TV_COMPONENT(NotiOfHero, Component, dialogHero, notiObject)
TV_COMPONENT(NotiOfSoldier, Component, dialogSoldier, notiObject)
TV_COMPONENT(NotiOfSkill, Component, dialogSkill, notiObject)

namespace {

// Touches the object only on a change, which matters because the quest badge comes here at every
// update. A badge that is not set is ignored.
void Mark(const Ref<Object>& badge, bool shown) {
    if (badge && badge->IsActiveSelf() != shown) badge->SetActive(shown);
}

}  // namespace

// A fractional period keeps part days: 36 hours give 1.5, where whole days would give 1.
double NotiOfAchievement::GetDaysPassed(std::chrono::system_clock::time_point since,
                                        std::chrono::system_clock::time_point now) {
    return std::chrono::duration<double, std::chrono::days::period>(now - since).count();
}

// With no readable stored time the counters stay and the day merely starts now. Stored at 10:00, a
// visit at 09:00 the next day finds 0.96 days and changes nothing; one at 11:00 finds 1.04, zeroes
// the counters and stores 11:00. A clock set back gives a negative count, which is not due.
bool NotiOfAchievement::ResetDailyCounters(std::chrono::system_clock::time_point now) {
    SaveStore* store = world().TryUse<SaveStore>();
    if (!store) return false;
    Preferences& entries = store->Plain();
    const std::optional<std::string> stored = entries.FindString(kResetKey);
    const auto since = stored ? SaveForms::ReadTime(*stored) : std::nullopt;
    const bool due = since && GetDaysPassed(*since, now) >= 1.0;
    if (due) {
        GameStatic::TrackingDailySoldierCalled = 0;
        GameStatic::TrackingDailyUsedItemMap = 0;
        GameStatic::TrackingDailyUsedSkillMap = 0;
        GameStatic::TrackingDailyVideoWatched = 0;
        GameStatic::TrackingDailyWined = 0;
    }
    // The time is rewritten only when a new day starts. Storing it at every visit would keep a
    // player who comes more than once a day from ever reaching a full day.
    if (due || !since) {
        entries.SetString(kResetKey, SaveForms::TimeText(now));
        store->Save();
    }
    return due;
}

void NotiOfAchievement::Start() {
    ResetDailyCounters(device().clock.UtcNow());
}

void NotiOfAchievement::DetectNotification() {
    if (dialogAchievement) Mark(notiObject, dialogAchievement->OnNofiticationAchievement());
}

// Each registration here has its match in `OnDisable`; a listener added to one must be added to
// the other, or it would still be registered after the badge is disabled.
void NotiOfHero::OnEnable() {
    EventManager::RegisterListener(EventID::Currency::diamond, this, &NotiOfHero::UpdateDiamond);
    EventManager::RegisterListener(EventID::Notification::Hero, this, &NotiOfHero::OnHeroNotificaton);
}

void NotiOfHero::OnDisable() {
    EventManager::RemoveListener(EventID::Currency::diamond, this, &NotiOfHero::UpdateDiamond);
    EventManager::RemoveListener(EventID::Notification::Hero, this, &NotiOfHero::OnHeroNotificaton);
}

void NotiOfHero::DetectNotification() {
    if (dialogHero) Mark(notiObject, dialogHero->OnNofitication());
}

// The event only says that something changed; its value is not read and the dialog is asked
// afresh.
void NotiOfHero::UpdateDiamond(const EventParam& /*param*/) {
    DetectNotification();
}

void NotiOfHero::OnHeroNotificaton(const EventParam& /*param*/) {
    DetectNotification();
}

void NotiOfSoldier::OnEnable() {
    EventManager::RegisterListener(EventID::Currency::diamond, this, &NotiOfSoldier::UpdateDiamond);
    EventManager::RegisterListener(EventID::Notification::Soldier, this, &NotiOfSoldier::OnSoldierNotificaton);
}

void NotiOfSoldier::OnDisable() {
    EventManager::RemoveListener(EventID::Currency::diamond, this, &NotiOfSoldier::UpdateDiamond);
    EventManager::RemoveListener(EventID::Notification::Soldier, this, &NotiOfSoldier::OnSoldierNotificaton);
}

void NotiOfSoldier::DetectNotification() {
    // The question is put to the class, not to this dialog object, but without a linked dialog the
    // badge is left as it is.
    if (dialogSoldier) Mark(notiObject, Dialog_Soldiers::OnNofitication());
}

void NotiOfSoldier::UpdateDiamond(const EventParam& /*param*/) {
    DetectNotification();
}

void NotiOfSoldier::OnSoldierNotificaton(const EventParam& /*param*/) {
    DetectNotification();
}

void NotiOfSkill::OnEnable() {
    EventManager::RegisterListener(EventID::Notification::Skill, this, &NotiOfSkill::OnSkillNotificaton);
}

void NotiOfSkill::OnDisable() {
    EventManager::RemoveListener(EventID::Notification::Skill, this, &NotiOfSkill::OnSkillNotificaton);
}

void NotiOfSkill::DetectNotification() {
    // One reason is enough: when a skill can be levelled, the rune question is not asked.
    if (dialogSkill) Mark(notiObject, Dialog_Skill::OnNofiticationSkill() || Dialog_Skill::OnNotificationSeed());
}

void NotiOfSkill::OnSkillNotificaton(const EventParam& /*param*/) {
    DetectNotification();
}

}  // namespace tv
