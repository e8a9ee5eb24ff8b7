// The hero's skills: how a command from a skill button becomes a skill clip, how the button is answered with the
// cooldown, and how a hero of the arena uses its skills by itself. The rest of the hero is player_controller.cpp.

#include <algorithm>
#include <string>

#include "platform/animation/animator.hpp"
#include "platform/animation/controller.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/time.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/game_static.hpp"
#include "units/player_controller.hpp"
#include "utils/coroutine_utils.hpp"

namespace tv {
namespace {

constexpr int kFirstHero = static_cast<int>(EnumID::PlayerID::ID_90001);
constexpr int kHeroes = 7;
constexpr int kSkills = 4;

/// The guard of hero 90001: armour times this, for so long.

/// The clip that a skill asks for: the state it plays in and the parameter that enters it (a bool switched on, or a
/// trigger). A guarded skill is refused while another skill's clip is asked for.
struct SkillClip {
    std::string_view state, parameter;
    bool trigger = false;
    bool guarded = true;
};

constexpr SkillClip S1{"skill1", "skill1bool"}, S2{"skill2", "skill2bool"}, S3{"skill3", "skill3bool"},
    S4{"skill4", "skill4bool"};
constexpr SkillClip S1Free{"skill1", "skill1bool", false, false};

/// By hero, then skill. Several skills of a hero may share a clip: `indexSkill` tells its event which one it is.
constexpr SkillClip kSkillClips[kHeroes][kSkills] = {
    {S1, S2, S2, S2},                                 // 90001
    {S1, S2, S1, S3},                                 // 90002
    {S1, S2, S3, S4},                                 // 90003
    {S1, S1, S1, {"skill4", "skill4", true, false}},  // 90004: the change of form is a trigger, never refused
    {S1Free, S2, S1Free, S2},                         // 90005
    {S1Free, S3, S2, S1Free},                         // 90006
    {S1Free, S2, S3, S4},                             // 90007
};

const SkillClip* ClipOf(int hero, int skill) {
    const int row = hero - kFirstHero;
    if (row < 0 || row >= kHeroes || skill < 1 || skill > kSkills) return nullptr;
    return &kSkillClips[row][skill - 1];
}

std::string SkillBool(int skill) {
    return "skill" + std::to_string(skill) + "bool";
}

}  // namespace

EventKey PlayerController::SkillKey() const {
    if (!GameStatic::isPVPMode) return EventKey(EventID::Player::SKILL);
    return EventKey("SKILLID_" + std::to_string(selfID));
}

void PlayerController::ListenToSkills() {
    StopListeningToSkills();
    skillKey_ = SkillKey();
    EventManager::RegisterListener(*skillKey_, this, &PlayerController::OnAttackSkill);
}

void PlayerController::StopListeningToSkills() {
    if (skillKey_) EventManager::RemoveListener(*skillKey_, this, &PlayerController::OnAttackSkill);
    skillKey_.reset();
}

void PlayerController::OnAttackSkill(const EventParam& param) {
    const bool arena = GameStatic::isPVPMode;
    if (param.IsNone()) {
        // The button let go of its pick: the waiting skill is forgotten.
        if (!arena) queueSkillAction.clear();
        return;
    }
    const int* number = param.Entry<int>(Constant::PARAM_KEY_INTEGER);
    const EventIntAction* action = param.Entry<EventIntAction>(Constant::PARAM_KEY_ACTION);
    if (!number || *number < 1 || *number > kSkills || *number > static_cast<int>(skillable.size())) return;
    // Two heroes of one id on the two teams hear the same key; each acts on its own commands only.
    if (arena && (!action || action->owner.get() != this)) return;
    if (!ClipOf(selfID, *number) || isUseSkill) return;

    const int skill = *number;
    const EventIntAction answer = action ? *action : EventIntAction{};
    const Asset<SkillItemBase>& data = skillable[skill - 1];
    const int cooldown = data ? data->cooldown : 0;
    // A skill whose clip is refused is not answered: its button spends no cooldown.
    auto cast = [this, skill, answer, cooldown] {
        if (AttackSkill(skill) && answer) answer(cooldown);
    };

    const bool bool1 = animator && animator->GetBool("skill1bool");
    const bool bool2 = animator && animator->GetBool("skill2bool");
    bool waits = false;
    switch (selfID - kFirstHero) {
        case 0:
        case 1: waits = skill == 1 && !bool1; break;
        case 2:
            waits = (skill == 1 && !bool1) || (skill == 2 && !bool2);
            if (skill == 1 && !bool1) atkRange = rangeSkill;  // the leap reaches farther than a blow
            break;
        case 4: waits = skill <= 3; break;
        case 5: waits = skill == 3; break;
        case 6: waits = skill <= 2; break;
        default: break;
    }
    // In the arena every skill waits for a target in reach; at home an immediate one starts now.
    if (waits || arena) {
        queueSkillAction.clear();
        queueSkillAction.emplace_back(std::move(cast));
        return;
    }
    InvokeQueue(skill, answer);
}

void PlayerController::InvokeQueue(int skill, const EventIntAction& answer) {
    if (!AttackSkill(skill)) return;  // refused: the hero goes on as it was
    isMouseTarget = false;
    isInvokeQueue = true;
    if (navAgent) navAgent->Stop();
    currentState = State::Standing;
    const Asset<SkillItemBase>& data = skillable[skill - 1];
    if (answer) answer(data ? data->cooldown : 0);
}

bool PlayerController::AttackSkill(int typeSkill) {
    const SkillClip* clip = ClipOf(selfID, typeSkill);
    if (!clip || !animator) return false;
    if (animator->IsInState(clip->state)) return false;
    if (clip->guarded && CheckSkillBool(typeSkill)) return false;
    indexSkill = typeSkill;
    if (clip->trigger) {
        animator->SetTrigger(clip->parameter);
    } else {
        animator->SetBool(clip->parameter, true);
    }
    isUseSkill = true;
    return true;
}

bool PlayerController::CheckSkillBool(int type) const {
    if (!animator) return false;
    for (int i = 1; i <= kSkills; ++i) {
        if (i == type) continue;
        const std::string name = SkillBool(i);
        if (HasParameter(name, *animator) && animator->GetBool(name)) return true;
    }
    return false;
}

bool PlayerController::HasParameter(std::string_view paramName, const Animator& animator) {
    return animator.controller && animator.controller->FindParameter(paramName) >= 0;
}

void PlayerController::EventSkill() {
    if (indexSkill < 1 || indexSkill > kSkills) return;
    const int slot = indexSkill - 1;
    if (ArenaStarted() && slot < static_cast<int>(skillable.size()) && skillable[slot]) {
        coutdownSkill[slot] = static_cast<float>(skillable[slot]->cooldown);
    }
    if (iAttack) {
        if (indexSkill == 1) iAttack->Skill1();
        if (indexSkill == 2) iAttack->Skill2();
        if (indexSkill == 3) iAttack->Skill3();
        if (indexSkill == 4) iAttack->Skill4();
    }
    RecoverOnBlow();
}

void PlayerController::ArenaSkillStep() {
    const int skills = std::min(static_cast<int>(skillable.size()), kSkills);
    for (int i = 0; i < skills; ++i) {
        if (coutdownSkill[i] >= 0.f) {
            coutdownSkill[i] -= Time::Delta();
            if (coutdownSkill[i] >= 0.f) continue;
        }
        if (animator && animator->IsInState("skill" + std::to_string(i + 1))) continue;
        const EventIntAction answer{this, [this, i](int cooldown) { coutdownSkill[i] = static_cast<float>(cooldown); }};
        EventManager::TriggerEvent(SkillKey(), EventDictionary{{std::string(Constant::PARAM_KEY_INTEGER), i + 1},
                                                               {std::string(Constant::PARAM_KEY_ACTION), answer}});
        return;  // one command a frame
    }
}

}  // namespace tv
