/*
 * Fills one list with mission cards, as goals before a battle or as results after it, and lets the
 * stored battle result decide where the button leads. Both uses share the same title, button and
 * parent list, so the list is emptied each time the button closes the dialog.
 */
#include "battle/dialog_mission.hpp"

#include "battle/end_dialogs.hpp"
#include "battle/game_manager.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Dialog_Mission, Component, dialogGameWin, parent, box, title, buttonLabel, OnClickStartGame)

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kOpenScale = 0.6f;

// Null when there is no game manager; the callers then set the title and add no cards.
const BaseMission* Stage() {
    const Ref<GameManager> manager = GameManager::Instance;
    return manager ? manager->GetMissionType(manager->MissionStage()) : nullptr;
}

}  // namespace

void Dialog_Mission::OnEnable() {
    // From() makes 0.6 the starting scale, so the box grows to its own scale, and OutBack carries
    // it slightly past before it settles.
    if (box) Tween::Scale(*box, kOpenScale, kOpenSeconds).From().SetEase(Ease::OutBack);
}

void Dialog_Mission::ShowBegin1() {
    ShowBegin(2);
}

void Dialog_Mission::ShowBegin2() {
    ShowBegin(3);
}

void Dialog_Mission::ShowEnd1() {
    ShowEnd(2);
}

void Dialog_Mission::ShowEnd2() {
    ShowEnd(3);
}

void Dialog_Mission::ShowBegin(int mode) {
    SetTitle(false);
    const BaseMission* stage = Stage();
    if (!stage) return;
    for (BaseMissionType* condition : stage->Played(mode)) {
        condition->Init();
        condition->CreateBeginUI(parent);
    }
}

void Dialog_Mission::ShowEnd(int mode) {
    SetTitle(true);
    const BaseMission* stage = Stage();
    if (!stage) return;
    // Init is not called again here, so the result cards are made from the state the conditions
    // already hold.
    for (BaseMissionType* condition : stage->Played(mode)) condition->CreateEndUI(parent);
}

void Dialog_Mission::SetTitle(bool results) {
    if (title) title->text = texts().Get(results ? "missions.results" : "missions.goals");
    if (buttonLabel) buttonLabel->text = texts().Get(results ? "missions.next" : "missions.start");
}

void Dialog_Mission::ClearAll() {
    if (!parent) return;
    for (const Ref<Object>& card : parent->Children()) card->Destroy();
}

void Dialog_Mission::OnClickStartGame() {
    SoundManager::Play("ButtonClickSFX");
    object().SetActive(false);
    ClearAll();
    const int result = GameStatic::IsWinOrLose();
    // -1 means the battle has no result yet, so the button starts it. A result of 0 only closes
    // the dialog.
    if (result == -1) {
        EventManager::TriggerEvent(EventID::GameState::START);
    } else if (result == 1 && dialogGameWin) {
        dialogGameWin->ShowDialogReward();
    }
}

}  // namespace tv
