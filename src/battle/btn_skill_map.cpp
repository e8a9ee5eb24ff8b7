/*
 * Runs a support button that works with the battle camera through events. A pick raises
 * SKILL_PICKED, so that other picked buttons let go, then SKILL with the index and a callback. The
 * camera holds that order until the field is pressed, then calls back with the cooldown.
 * StartCooldown blocks the button, drains the mask and unblocks it.
 */
#include "battle/btn_skill_map.hpp"

#include "battle/game_manager.hpp"
#include "platform/content/reflect.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(BtnSkillMap, Component, button, frame, mask, normalFrame, pressFrame, OnClickSkill)

namespace {

constexpr float kCooldownSteps = 100.f;

}  // namespace

void BtnSkillMap::OnEnable() {
    EventManager::RegisterListener(EventID::Support::SKILL_PICKED, this, &BtnSkillMap::OnTriggerClickSkill);
    EventManager::RegisterListener(EventID::Support::SKILL_BLOCK, this, &BtnSkillMap::OnTriggerBlockSkill);
    EventManager::RegisterListener(EventID::Support::SKILL_UNBLOCK, this, &BtnSkillMap::OnTriggerUnblockSkill);
}

void BtnSkillMap::OnDisable() {
    EventManager::RemoveListener(EventID::Support::SKILL_PICKED, this, &BtnSkillMap::OnTriggerClickSkill);
    EventManager::RemoveListener(EventID::Support::SKILL_BLOCK, this, &BtnSkillMap::OnTriggerBlockSkill);
    EventManager::RemoveListener(EventID::Support::SKILL_UNBLOCK, this, &BtnSkillMap::OnTriggerUnblockSkill);
}

void BtnSkillMap::OnClickSkill(int typeSkill) {
    const Ref<GameManager> manager = GameManager::Instance;
    if (manager && !manager->GetMissionStatus(kMissionNoSupport)) return;
    if (isPicked) {
        isPicked = false;
        if (frame) frame->sprite = normalFrame;
        // Without a payload this event empties the camera's queue, so the next press on the field
        // places no support skill.
        EventManager::TriggerEvent(EventID::Support::SKILL);
        return;
    }
    SoundManager::Play("ButtonClickSFX");
    isPicked = true;
    if (frame) frame->sprite = pressFrame;
    const Ref<BtnSkillMap> self = this;
    EventDictionary order{{"int", typeSkill}, {"action", EventIntAction{this, [self](int seconds) {
                                                                            if (self) self->StartCooldown(seconds);
                                                                        }}}};
    // This has to come before SKILL: a button that lets go raises an empty SKILL, which would wipe
    // out the new order if it were already queued.
    EventManager::TriggerEvent(EventID::Support::SKILL_PICKED, Ref<Object>(&object()));
    EventManager::TriggerEvent(EventID::Support::SKILL, std::move(order));
}

void BtnSkillMap::OnTriggerClickSkill(const EventParam& param) {
    const Ref<Object>* picked = param.Get<Ref<Object>>();
    // The isPicked test keeps -1 on the cancelling branch, so it is never sent as a skill.
    if (picked && picked->get() != &object() && isPicked) OnClickSkill(-1);
}

void BtnSkillMap::StartCooldown(int seconds) {
    if (frame) frame->sprite = normalFrame;
    const float duration = static_cast<float>(seconds);
    // For 95 seconds the step is 0.95, and each step takes 0.95 / 95 = 0.01 off the mask.
    const float step = duration / kCooldownSteps;
    if (mask) mask->fill = 1.f;
    // isPicked is still true here, so a tap let through during the drain would count as a cancel.
    EventManager::TriggerEvent(EventID::Support::SKILL_BLOCK, Ref<Object>(&object()));
    StartRoutine(CoroutineUtils::Blink(
        duration, step,
        [this, step, duration](bool) {
            if (mask) mask->fill -= step / duration;
        },
        [this] {
            if (mask) mask->fill = 0.f;
            EventManager::TriggerEvent(EventID::Support::SKILL_UNBLOCK, Ref<Object>(&object()));
            isPicked = false;
        }));
}

void BtnSkillMap::OnTriggerBlockSkill(const EventParam& param) {
    SetInteractable(param, false);
}

void BtnSkillMap::OnTriggerUnblockSkill(const EventParam& param) {
    SetInteractable(param, true);
}

void BtnSkillMap::SetInteractable(const EventParam& param, bool on) {
    const Ref<Object>* sender = param.Get<Ref<Object>>();
    // The event reaches every listening button, and only the one that sent it may change.
    if (sender && sender->get() == &object() && button) button->interactable = on;
}

}  // namespace tv
