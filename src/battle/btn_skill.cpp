/*
 * Drives one hero skill button from tap to cooldown. A tap sends SKILL_PICKED, so that the other
 * buttons let go, and then SKILL with the skill's number and a callback; the answer to that
 * callback gives the seconds and starts the cooldown. A SKILL event without parameters is a
 * cancel. Cooldown, the hero's death, the mission's rules and the hero's blocks are kept as
 * separate states, and `Refresh` enables the button only when none of them holds. Code that
 * changes one of these while the button is live must therefore lead to a `Refresh`.
 */
#include "battle/btn_skill.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/game_manager.hpp"
#include "platform/content/reflect.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(BtnSkill, Component, type, button, frame, mask, txtCooldown, normalFrame, pressFrame, OnClickSkill,
             OnClickSkill1)

namespace {

/// The shade drains in this many steps over the cooldown.
constexpr float kCooldownSteps = 100.f;
/// The guide points at the first skill a while after the hero has come.
constexpr int kSkillTutorial = 21;
// Seconds.
constexpr float kSkillTutorialDelay = 4.f;

}  // namespace

void BtnSkill::OnEnable() {
    EventManager::RegisterListener(EventID::Player::SKILL_PICKED, this, &BtnSkill::OnTriggerClickSkill);
    EventManager::RegisterListener(EventID::Player::SKILL_BLOCK, this, &BtnSkill::OnTriggerBlockSkill);
    EventManager::RegisterListener(EventID::Player::SKILL_UNBLOCK, this, &BtnSkill::OnTriggerUnblockSkill);
    EventManager::RegisterListener(EventID::Player::ACTIVE, this, &BtnSkill::OnTriggerPlayerActive);
    EventManager::RegisterListener(EventID::Player::DEAD, this, &BtnSkill::OnTriggerPlayerDead);
    // Only the button of skill 1 carries the guide, and only until its step is complete.
    if (type != 1 || Tutorials::IsComplete(kSkillTutorial)) return;
    StartRoutine(CoroutineUtils::WaitSeconds(kSkillTutorialDelay, [this] {
        const Ref<GameManager> manager = GameManager::Instance;
        if (!manager || !button) return;
        manager->tutorials.GetTutorial(kSkillTutorial)
            .Show(TutorialAction(*this, &BtnSkill::OnClickSkill1), Ref<Object>(&button->object()), Vec2{80.f});
    }));
}

void BtnSkill::OnDisable() {
    EventManager::RemoveListener(EventID::Player::SKILL_PICKED, this, &BtnSkill::OnTriggerClickSkill);
    EventManager::RemoveListener(EventID::Player::SKILL_BLOCK, this, &BtnSkill::OnTriggerBlockSkill);
    EventManager::RemoveListener(EventID::Player::SKILL_UNBLOCK, this, &BtnSkill::OnTriggerUnblockSkill);
    EventManager::RemoveListener(EventID::Player::ACTIVE, this, &BtnSkill::OnTriggerPlayerActive);
    EventManager::RemoveListener(EventID::Player::DEAD, this, &BtnSkill::OnTriggerPlayerDead);
    // A cooldown stops with the button's object; it is not left half run.
    cooling_ = false;
    // The handle is dropped as well, so a later death does not try to stop a routine that has
    // already ended.
    ctCooldown = {};
}

void BtnSkill::OnClickSkill(int typeSkill) {
    const Ref<GameManager> manager = GameManager::Instance;
    if (manager && !manager->GetMissionStatus(kMissionNoSkills)) return;
    // A second tap takes the command back, and so does the call with -1 from
    // `OnTriggerClickSkill`.
    if (isPicked) {
        isPicked = false;
        SetFrame(normalFrame);
        EventManager::TriggerEvent(EventID::Player::SKILL);
        return;
    }
    // The -1 may only cancel. If nothing was picked, it must not go on to become a pick.
    if (typeSkill < 1) return;
    SoundManager::Play("ButtonClickSFX");
    isPicked = true;
    SetFrame(pressFrame);
    // The button stays picked after the command is sent; the cooldown begins only when this
    // callback is run with its length.
    const EventIntAction answer{this, [this](int seconds) { StartCooldown(seconds); }};
    // The other buttons let go of theirs first, so the hero hears their cancel before this command.
    EventManager::TriggerEvent(EventID::Player::SKILL_PICKED, Ref<Object>(&object()));
    EventManager::TriggerEvent(EventID::Player::SKILL,
                               EventDictionary{{std::string(Constant::PARAM_KEY_INTEGER), typeSkill},
                                               {std::string(Constant::PARAM_KEY_ACTION), answer}});
}

void BtnSkill::OnTriggerClickSkill(const EventParam& param) {
    const Ref<Object>* picked = param.Get<Ref<Object>>();
    // `isPicked` stays set until the cooldown ends, so `cooling_` is tested too. Without it,
    // picking another skill would send a cancel for a command that has already been carried out.
    if (!picked || *picked == Ref<Object>(&object()) || !isPicked || cooling_) return;
    OnClickSkill(-1);
}

void BtnSkill::StartCooldown(int seconds) {
    SetFrame(normalFrame);
    if (mask) mask->fill = 1.f;
    // Set before SKILL_BLOCK goes out, because this button's own handler answers that event with
    // `Refresh`, which reads the flag.
    cooling_ = true;
    EventManager::TriggerEvent(EventID::Player::SKILL_BLOCK, Ref<Object>(&object()));
    const float total = static_cast<float>(std::max(seconds, 0));
    // For 10 seconds a step is 0.1 s and takes 0.01 off the shade; at a fill of 0.5 the label
    // shows 5.
    const float step = total / kCooldownSteps;
    ShowSeconds(total);
    ctCooldown = StartRoutine(CoroutineUtils::Blink(
        total, step,
        [this, total](bool) {
            if (!mask) return;
            mask->fill -= 1.f / kCooldownSteps;
            ShowSeconds(mask->fill * total);
        },
        [this] {
            ctCooldown = {};
            // Cleared ahead of SKILL_UNBLOCK for the same reason: the `Refresh` it sets off has to
            // find the button free.
            cooling_ = false;
            // A hundred subtractions of 0.01 need not end at exactly 0, so the shade is set to it.
            if (mask) mask->fill = 0.f;
            ShowSeconds(0.f);
            EventManager::TriggerEvent(EventID::Player::SKILL_UNBLOCK, Ref<Object>(&object()));
            isPicked = false;
        }));
}

void BtnSkill::OnTriggerBlockSkill(const EventParam& param) {
    // An event without a parameter blocks every skill button and is counted, so two overlapping
    // blocks need two unblocks. One that names a button concerns that button alone and leaves the
    // count as it is.
    if (param.IsNone()) {
        ++heroBlocks_;
    } else if (const Ref<Object>* from = param.Get<Ref<Object>>(); !from || *from != Ref<Object>(&object())) {
        return;
    }
    Refresh();
}

void BtnSkill::OnTriggerUnblockSkill(const EventParam& param) {
    if (param.IsNone()) {
        // The count stops at 0. An unblock that arrives after the hero's return has reset it would
        // otherwise make it -1, and `Refresh` would keep the button off.
        heroBlocks_ = std::max(heroBlocks_ - 1, 0);
    } else if (const Ref<Object>* from = param.Get<Ref<Object>>(); !from || *from != Ref<Object>(&object())) {
        return;
    }
    Refresh();
}

void BtnSkill::OnTriggerPlayerActive(const EventParam& /*param*/) {
    // A hero that comes back comes without the silences and locks of the one that fell.
    SetFrame(normalFrame);
    if (mask) mask->fill = 0.f;
    dead_ = false;
    heroBlocks_ = 0;
    // The mission is asked anew each time the hero appears. A forbidden skill stays disabled under
    // a full shade.
    forbidden_ = !MissionAllows();
    Refresh();
    if (!forbidden_) return;
    if (mask) mask->fill = 1.f;
    EventManager::TriggerEvent(EventID::Player::SKILL_BLOCK, Ref<Object>(&object()));
}

void BtnSkill::OnTriggerPlayerDead(const EventParam& /*param*/) {
    // A stopped cooldown does not reach its closing step, so what that step would have cleared is
    // cleared here by hand.
    if (ctCooldown) ctCooldown.Stop();
    ctCooldown = {};
    cooling_ = false;
    isPicked = false;  // the fallen hero's command died with it
    dead_ = true;
    SetFrame(normalFrame);
    if (mask) mask->fill = 1.f;
    ShowSeconds(0.f);
    Refresh();
}

bool BtnSkill::MissionAllows() const {
    const Ref<GameManager> manager = GameManager::Instance;
    // Without a manager, or with this mission's status true, every skill is allowed. Otherwise
    // only the types the mission lists are, and none if the mission cannot be found.
    if (!manager || manager->GetMissionStatus(kMissionSomeSkills)) return true;
    const BaseMissionType* only = manager->PlayedMission(kMissionSomeSkills);
    return only && std::ranges::find(only->SkillHeroArray(), type) != only->SkillHeroArray().end();
}

void BtnSkill::Refresh() {
    if (button) button->interactable = !cooling_ && !dead_ && !forbidden_ && heroBlocks_ == 0;
}

void BtnSkill::SetFrame(const Sprite& sprite) {
    // An unset sprite leaves the present frame in place instead of blanking it.
    if (frame && sprite) frame->sprite = sprite;
}

void BtnSkill::ShowSeconds(float left) {
    if (!txtCooldown) return;
    // Rounds up, so 4.2 shows 5 and the last second shows 1. The small margin absorbs float error:
    // 5.0004 still shows 5, not 6, and a trace just above 0 shows nothing.
    const int whole = static_cast<int>(std::ceil(left - 1e-3f));
    txtCooldown->text = whole > 0 ? std::to_string(whole) : std::string();
}

}  // namespace tv
