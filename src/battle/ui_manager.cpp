/*
 * Keeps the battle's HUD in step with the game: events arrive at its listeners, which read
 * GameStatic and redraw labels and bars. OnCreate links the HUD to the game manager and resets
 * castle level and gold; the START event then shows the groups and begins the turn timer, which
 * spawns units and restarts itself. A fallen hero starts a second timer, ended by time or by
 * payment. The END event sets decided_, which shuts out later results, pauses and revives, and
 * picks the dialogs that follow. Update passes the back key to Back, which tries the open dialogs
 * in a fixed order.
 */
#include "battle/ui_manager.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "battle/btn_bag.hpp"
#include "battle/dialog_mission.hpp"
#include "battle/dialog_pause.hpp"
#include "battle/end_dialogs.hpp"
#include "battle/game_manager.hpp"
#include "battle/ui_camp_a.hpp"
#include "hub/dialog_loading.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/input/input.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "services/links.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "units/monster_controller.hpp"
#include "units/soldier_controller.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(UIManager, Component, canvas, dialogGameEnded, dialogGameWined, dialogReward, dialogMission, dialogPause,
             dialogTutorial, guiWarning, uiTower, uiGold, uiDiamond, uiPlayer, uiPause, uiMission, uiMinimap, uiBag,
             imgFillTurnBase, imgFillHealthPlayer, imgMaskPlayer, imgAvatarPlayer, txtLvlPlayer, priceReborn, txtGold,
             txtDiamond, txtStage, imgFillHpCampA, txtHpCampA, imgSkill1, imgSkill2, imgSkill3, imgSkill4,
             spriteIconSkill, transIconSkill, transIconSupport, transIconBag, transListBag, spriteAvatarPlayer,
             waveProgress, waveText, ResetNewTurnBase, UpdateGuiRoundProgress, UpdateGuiWarning, ShowMission,
             ShowMissionResult, ShowTutorial, ShowDialogReward, OnClickPause, OnClickRebornPlayer, UnActiveGuiWarning,
             btnBag, btnItemBag)

namespace {

constexpr int kLastPlainStage = 8;          ///< Stage indices up to here have neither missions nor a card reward.
constexpr float kAfterResultSeconds = 2.f;  ///< Before the card reward or the mission results.
constexpr float kWarningSeconds = 0.5f;
constexpr int kMissionUpgrade = 11, kMissionSoldiers = 3;

// The skill row grows leftwards from the bottom right corner; buttons rise into it.
constexpr float kRowStartX = -47.f, kRowStep = 88.f, kRowHiddenY = -50.f, kRowY = 50.f, kRiseSeconds = 0.5f;
// With a skill button in the row the bag and its list sit 90 units higher, clear of it.
constexpr Vec2 kBagOverRow{-50.f, 140.f}, kBagListOverRow{-50.f, 110.f};
constexpr Vec2 kBagAlone{-50.f, 50.f}, kBagListAlone{-50.f, 20.f};

const Color kDimmed{0.5f, 0.5f, 0.5f, 1.f};

void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Shown(const Ref<Object>& object) {
    return object && object->IsActive();
}

/// Hit points in their shortest decimal form: 3121, 1520.5.
std::string Points(float value) {
    return fmt::format("{}", value);
}

}  // namespace

void UIManager::OnCreate() {
    if (const Ref<Object> holder = FindWithTag("GameManager")) gameManager = holder->Get<GameManager>();
    if (gameManager) gameManager->uiManager = this;
    if (const Ref<Object> eye = FindWithTag("MainCamera")) {
        // The camera's component is picked by its having a ResetCamera method, not by type; should
        // several have one, the last is kept. Revive later calls it by the same name.
        for (const auto& component : eye->ComponentList()) {
            if (component->HasMethod("ResetCamera")) cameraManager = component.get();
        }
    }
    UnActiveUI();
    // The level comes first because the gold limit is worked out from it; the battle then starts
    // with no gold.
    GameStatic::levelCampA = 0;
    GameStatic::Gold = RoundToInt(static_cast<float>(Formula::CalcMaxGoldInGame(GameStatic::levelCampA)));
    GameStatic::SetCurrentGold(0);
    GameStatic::SetCurrentGold(GameStatic::CurrentGold());
}

void UIManager::OnEnable() {
    EventManager::RegisterListener(EventID::GameState::START, this, &UIManager::OnGameStart);
    // END comes for a defeat as well as a victory; OnGameWined tells them apart by the payload.
    EventManager::RegisterListener(EventID::GameState::END, this, &UIManager::OnGameWined);
    EventManager::RegisterListener(EventID::Currency::gold, this, &UIManager::OnGoldValue);
    EventManager::RegisterListener(EventID::Currency::diamond, this, &UIManager::OnDiamondValue);
    EventManager::RegisterListener(EventID::Player::HP_CHANGED, this, &UIManager::OnHpPlayerChanged);
    EventManager::RegisterListener(EventID::CampA::HP_CHANGED, this, &UIManager::OnHpCampAChanged);
    EventManager::RegisterListener(EventID::CampA::CURRENT_HP_CHANGED, this, &UIManager::OnCurrentHpCampAChanged);
    RatePrompt::UserAttemptedToRate().Add(this, [this] { OnUserAttemptToRate(); });
}

void UIManager::OnDisable() {
    EventManager::RemoveListener(EventID::GameState::START, this, &UIManager::OnGameStart);
    EventManager::RemoveListener(EventID::GameState::END, this, &UIManager::OnGameWined);
    EventManager::RemoveListener(EventID::Currency::gold, this, &UIManager::OnGoldValue);
    EventManager::RemoveListener(EventID::Currency::diamond, this, &UIManager::OnDiamondValue);
    EventManager::RemoveListener(EventID::Player::HP_CHANGED, this, &UIManager::OnHpPlayerChanged);
    EventManager::RemoveListener(EventID::CampA::HP_CHANGED, this, &UIManager::OnHpCampAChanged);
    EventManager::RemoveListener(EventID::CampA::CURRENT_HP_CHANGED, this, &UIManager::OnCurrentHpCampAChanged);
    RatePrompt::UserAttemptedToRate().RemoveAll(this);
}

void UIManager::Start() {
    // Writing the balance back unchanged raises the diamond event, which fills the label.
    GameStatic::SetDiamond(GameStatic::Diamond());
    if (txtStage) txtStage->text = texts().Format("hud.stage", GameStatic::curStageNum + 1);
    setDetailPlayer();
}

void UIManager::Update() {
    if (input().KeyPressed(Key::Back)) Back();
}

void UIManager::setDetailPlayer() {
    const int hero = GameStatic::heroSelected;
    if (hero < 0) return;
    if (txtLvlPlayer && hero < static_cast<int>(GameStatic::HeroPrefs.size())) {
        txtLvlPlayer->text = std::to_string(GameStatic::HeroPrefs[hero].m_level);
    }
    if (imgAvatarPlayer && hero < static_cast<int>(spriteAvatarPlayer.size())) {
        imgAvatarPlayer->sprite = spriteAvatarPlayer[hero];
    }
}

// The HUD's groups, all but the minimap, which always shows.
void UIManager::ActiveUI() {
    for (const Ref<Object>& group : {uiTower, uiGold, uiDiamond, uiPlayer, uiPause, uiMission, uiBag}) {
        SetShown(group, true);
    }
}

void UIManager::UnActiveUI() {
    for (const Ref<Object>& group : {uiTower, uiGold, uiDiamond, uiPlayer, uiPause, uiMission, uiBag}) {
        SetShown(group, false);
    }
}

void UIManager::OnGameStart(const EventParam& /*param*/) {
    started_ = true;
    ActiveUI();
    ActiveUISkillPlayer();
    // The timer spawns at the end of a turn, so its first units come a full turn after the start.
    WaitForNewTurnBase(kTurnSeconds);
}

// Lays out the chosen support skills first and then the hero's own, from right to left: x runs
// -47, -135, -223. A missing button is passed over without leaving a gap. An m_skill of 2 raises
// the first two of transIconSkill; a hero outside the list has none.
void UIManager::ActiveUISkillPlayer() {
    float x = kRowStartX;
    int shown = 0;
    auto rise = [&](const Ref<Rect>& button) {
        if (!button) return;
        button->position = {x, kRowHiddenY};
        // The tween outlives this call, so it holds its own reference and not the lambda's
        // parameter.
        const Ref<Rect> held = button;
        Tween::Value(*this, kRowHiddenY, kRowY, kRiseSeconds, [held](float y) {
            if (held) held->position.y = y;
        }).SetEase(Ease::OutBack);
        ++shown;
        x -= kRowStep;
    };
    for (int i = 0;
         i < static_cast<int>(transIconSupport.size()) && i < static_cast<int>(GameStatic::SkillPrefs.size()); ++i) {
        const SkillPrefs& skill = GameStatic::SkillPrefs[i];
        if (skill.unlock == 1 && skill.selected == 1) rise(transIconSupport[i]);
    }
    const int hero = GameStatic::heroSelected;
    const int skills =
        hero >= 0 && hero < static_cast<int>(GameStatic::HeroPrefs.size()) ? GameStatic::HeroPrefs[hero].m_skill : 0;
    for (int k = 0; k < skills && k < static_cast<int>(transIconSkill.size()); ++k) rise(transIconSkill[k]);
    if (transIconBag) transIconBag->position = shown > 0 ? kBagOverRow : kBagAlone;
    if (transListBag) transListBag->position = shown > 0 ? kBagListOverRow : kBagListAlone;
}

// Runs one turn and, at its end, spawns and calls itself for the next, until StopNewTurn. The
// length must be above 0. For 10 seconds step is 0.1 and each tick adds 0.1 / 10 = 0.01, so a
// hundred ticks fill the bar.
void UIManager::WaitForNewTurnBase(float seconds) {
    StopNewTurn();
    const float step = 1.f / seconds;
    coroutineNewTurn = StartRoutine(CoroutineUtils::Blink(
        seconds, step,
        [this, step, seconds](bool) {
            if (imgFillTurnBase) imgFillTurnBase->fill += step / seconds;
        },
        [this, seconds] {
            if (gameManager) gameManager->SpawnUnit();
            if (imgFillTurnBase) imgFillTurnBase->fill = 0.f;
            WaitForNewTurnBase(seconds);
        }));
}

void UIManager::StopNewTurn() {
    if (coroutineNewTurn) coroutineNewTurn.Stop();
    coroutineNewTurn = {};
}

void UIManager::ResetNewTurnBase() {
    StopNewTurn();
    if (imgFillTurnBase) imgFillTurnBase->fill = 0.f;
    if (gameManager) gameManager->SpawnUnit();
    WaitForNewTurnBase(kTurnSeconds);
}

void UIManager::OnGoldValue(const EventParam& /*param*/) {
    if (txtGold) txtGold->text = fmt::format("{}/{}", GameStatic::CurrentGold(), GameStatic::Gold);
}

void UIManager::OnDiamondValue(const EventParam& /*param*/) {
    if (txtDiamond) txtDiamond->text = std::to_string(GameStatic::Diamond());
}

void UIManager::OnHpCampAChanged(const EventParam& /*param*/) {
    GameStatic::SetCurrentHpCampA(GameStatic::HpCampA());
}

void UIManager::OnCurrentHpCampAChanged(const EventParam& /*param*/) {
    const float current = GameStatic::CurrentHpCampA(), total = GameStatic::HpCampA();
    if (current <= 0.f) {
        if (imgFillHpCampA) imgFillHpCampA->fill = 0.f;
        if (txtHpCampA) txtHpCampA->text = "0 / " + Points(total);
        // A castle that falls after the battle was decided changes nothing.
        if (GameStatic::IsWinOrLose() == -1) GameStatic::SetWinOrLose(0, true);
        return;
    }
    // A total of 0 gives an empty bar instead of a division by zero; 1520.5 of 3121 fills about
    // 0.49.
    if (imgFillHpCampA) imgFillHpCampA->fill = total > 0.f ? current / total : 0.f;
    if (txtHpCampA) txtHpCampA->text = Points(current) + " / " + Points(total);
}

// Each event refreshes the skill icons of the selected hero, also one without hit points. The rest
// needs a payload that is a pair of float and int, current and total; without it the bar and the
// revive are left alone.
void UIManager::OnHpPlayerChanged(const EventParam& param) {
    const int hero = GameStatic::heroSelected;
    if (hero >= 0 && hero < static_cast<int>(spriteIconSkill.size())) {
        const std::vector<Sprite>& icons = spriteIconSkill[hero].arrSprite;
        const std::array images{imgSkill1, imgSkill2, imgSkill3, imgSkill4};
        for (int i = 0; i < static_cast<int>(images.size()) && i < static_cast<int>(icons.size()); ++i) {
            if (images[i]) images[i]->sprite = icons[i];
        }
    }
    const auto* hp = param.Get<std::pair<float, int>>();
    if (!hp) return;
    if (imgFillHealthPlayer) imgFillHealthPlayer->fill = hp->second > 0 ? hp->first / hp->second : 0.f;
    // Past this point the hero has just fallen in an undecided battle (-1). Further reports of
    // zero must not restart a countdown already running.
    if (hp->first > 0.f || IsReviving() || decided_ || GameStatic::IsWinOrLose() != -1) return;

    if (imgAvatarPlayer) imgAvatarPlayer->color = kDimmed;
    if (imgMaskPlayer) imgMaskPlayer->fill = 1.f;
    SetShown(priceReborn, true);
    // The mask starts full and drains: over 5 seconds step would be 0.2 and each tick would take
    // 0.2 / 5 = 0.04, so 25 ticks empty it.
    const float step = 1.f / kReviveSeconds;
    ctReborn = StartRoutine(CoroutineUtils::Blink(
        kReviveSeconds, step,
        [this, step](bool) {
            if (imgMaskPlayer) imgMaskPlayer->fill -= step / kReviveSeconds;
        },
        [this] {
            // Cleared before Revive, whose StopRevive would otherwise stop the very routine this
            // runs in.
            ctReborn = {};
            SetShown(priceReborn, false);
            if (GameStatic::IsWinOrLose() == -1) Revive();
        }));
}

// Ends the countdown but leaves the portrait dimmed and masked, which EndRevive restores.
// OnGameWined uses this one, so a fallen hero stays dim under the result.
void UIManager::StopRevive() {
    if (ctReborn) ctReborn.Stop();
    ctReborn = {};
}

void UIManager::EndRevive() {
    StopRevive();
    SetShown(priceReborn, false);
    if (imgAvatarPlayer) imgAvatarPlayer->color = Color{1.f, 1.f, 1.f, 1.f};
    if (imgMaskPlayer) imgMaskPlayer->fill = 0.f;
}

// Shared by the free revive after the wait and the paid one. EndRevive comes first, as a countdown
// left running after a payment would spawn the hero a second time.
void UIManager::Revive() {
    EndRevive();
    if (gameManager) gameManager->SpawnPlayer(false);
    if (cameraManager) cameraManager->Send("ResetCamera");
}

void UIManager::OnClickRebornPlayer() {
    if (!IsReviving() || decided_ || GameStatic::IsWinOrLose() != -1) return;
    if (GameStatic::Diamond() < kRevivePrice) return;
    SoundManager::Play("ButtonClickSFX");
    GameStatic::SetDiamond(GameStatic::Diamond() - kRevivePrice);
    Revive();
}

void UIManager::OnGameWined(const EventParam& param) {
    if (decided_) return;
    // Set before the branches below, since some of them set the result again and a repeated END
    // has to be ignored.
    decided_ = true;
    StopRevive();
    SetShown(priceReborn, false);  // no revive is sold once the battle is decided
    const int* result = param.Get<int>();
    if (result && *result == 1) {
        const int stage = GameStatic::curStageNum, mode = GameStatic::curStageMode;
        const int level = stage >= 0 && stage < static_cast<int>(GameStatic::StagePrefs.size())
                              ? GameStatic::StagePrefs[stage].level
                              : 0;
        // Cases are tried in order. A stage index of 8 or less wins plainly; from 9 on, level 0
        // leads to the card reward, mode 1 counts the win at once, and modes 2 and 3 win only with
        // their package of missions complete. A stage outside StagePrefs has level 0.
        if ((gameManager ? gameManager->MissionStage() : stage) <= kLastPlainStage) {
            Win(false, false, false);
        } else if (level <= 0) {
            Win(false, true, false);
        } else if (mode == 1) {
            Win(true, false, false);
        } else if (HasCompletedPackage()) {
            Win(true, false, true);
        } else {
            // The battle was won but its package was not met, so it is recorded as lost, and the
            // mission results follow after 2 seconds.
            SoundManager::Play("DefeatSFX");
            GameStatic::SetWinOrLose(0, false);
            SetShown(dialogGameEnded, true);
            StartRoutine(CoroutineUtils::WaitSeconds(kAfterResultSeconds, [this] { ShowMissionResult(); }));
        }
        KillAll(true);
    } else {
        SetShown(dialogGameEnded, true);
        SoundManager::Play("DefeatSFX");
        KillAll(false);
    }
    // The turn timer restarts itself, so without this units would go on spawning after the result.
    StopNewTurn();
}

// The first flag records the win in GameStatic; the other two pick what follows the dialog after 2
// seconds. OnGameWined sets at most one of rewardLater and missionLater.
void UIManager::Win(bool counted, bool rewardLater, bool missionLater) {
    if (counted) GameStatic::SetWinOrLose(1, false);
    SoundManager::Play("CastleFailedSFX");
    SoundManager::Play("VictorySFX");
    SetShown(dialogGameWined, true);
    // The mission results lead on to the card reward, through their button, where a stage has one.
    const bool rewardDue = rewardLater || (missionLater && GameStatic::curStageNum > kLastPlainStage);
    if (rewardDue && dialogReward) {
        if (const Ref<Dialog_GameWin> win = dialogGameWined->Get<Dialog_GameWin>()) win->AwaitReward();
    }
    if (rewardLater) StartRoutine(CoroutineUtils::WaitSeconds(kAfterResultSeconds, [this] { ShowDialogReward(); }));
    if (missionLater) StartRoutine(CoroutineUtils::WaitSeconds(kAfterResultSeconds, [this] { ShowMissionResult(); }));
}

// Each death takes the unit off its list, so the list is walked as it stood.
void UIManager::KillAll(bool monsters) {
    if (!gameManager) return;
    // Units already dead are skipped so that Dead does not run twice, and empty entries are passed
    // over.
    const std::vector<Ref<Object>> side = monsters ? gameManager->listCampB : gameManager->listCampA;
    for (const Ref<Object>& unit : side) {
        if (!unit) continue;
        if (monsters) {
            if (const Ref<MonsterController> monster = unit->Get<MonsterController>(); monster && !monster->isDead) {
                monster->Dead();
            }
        } else if (const Ref<SoldierController> soldier = unit->Get<SoldierController>(); soldier && !soldier->isDead) {
            soldier->Dead();
        }
    }
}

void UIManager::OnUserAttemptToRate() {
    GameStatic::rate = 1;
}

// False outside modes 2 and 3. The package is updated before its conditions are read, so that the
// answer fits the battle as it ended. An empty package counts as complete, since all_of holds for
// no elements.
bool UIManager::HasCompletedPackage() const {
    const int mode = GameStatic::curStageMode;
    if (!gameManager || (mode != 2 && mode != 3)) return false;
    if (mode == 2) gameManager->UpdateMissionPack1();
    if (mode == 3) gameManager->UpdateMissionPack2();
    const std::vector<BaseMissionType*> package = gameManager->PlayedPackage();
    return std::ranges::all_of(package, [](const BaseMissionType* condition) { return condition->HasComplete(); });
}

// True once the castle has a level for each soldier the mission lists: with three ids, levels 0 to
// 2 give false and 3 gives true. No mission or an empty list gives false.
bool UIManager::CheckStatusPackage() const {
    const BaseMissionType* only = gameManager ? gameManager->PlayedMission(kMissionSoldiers) : nullptr;
    return only && !only->IDHeroArray().empty() &&
           GameStatic::levelCampA >= static_cast<int>(only->IDHeroArray().size());
}

// Looks one tier ahead: at level 0 some unlocked soldier of m_type 1 is needed, at level 2 one of
// m_type 3.
bool UIManager::IsUnlock() const {
    const int tier = GameStatic::levelCampA + 1;
    return std::ranges::any_of(GameStatic::SoldierPrefs,
                               [tier](const SoldierPrefs& s) { return s.m_type == tier && s.m_unlock == 1; });
}

// Where GetMissionStatus(kMissionSoldiers) is false, upgrades are offered only until the mission's
// list of soldiers is used up.
bool UIManager::CanShowUICampA() const {
    if (!gameManager || !gameManager->GetMissionStatus(kMissionUpgrade) || !IsUnlock()) return false;
    return gameManager->GetMissionStatus(kMissionSoldiers) || !CheckStatusPackage();
}

void UIManager::UpdateGuiRoundProgress() {
    if (!gameManager) return;
    const int spawned = gameManager->idxWave;
    const int total = static_cast<int>(gameManager->enemies.size());
    // 3 of 8 waves give 0.375. With all spawned, or none planned, the bar is full, which also
    // avoids dividing by zero.
    if (waveProgress) waveProgress->value = total > spawned ? static_cast<float>(spawned) / total : 1.f;
    if (waveText) waveText->text = fmt::format("{}/{}", spawned, total);
}

void UIManager::UpdateGuiWarning() {
    // A warning already on screen is left alone, so repeated calls do not prolong it past half a
    // second.
    if (!guiWarning || guiWarning->IsActiveSelf()) return;
    ActiveGuiWarning();
    // A hide left over from an earlier showing would cut this one short.
    CancelCalls("UnActiveGuiWarning");
    CallAfter(kWarningSeconds, "UnActiveGuiWarning");
}

void UIManager::ActiveGuiWarning() {
    SetShown(guiWarning, true);
}

void UIManager::UnActiveGuiWarning() {
    SetShown(guiWarning, false);
}

void UIManager::ShowMission() {
    const int mode = GameStatic::curStageMode;
    if (mode != 2 && mode != 3) return;
    SetShown(dialogMission, true);
    const Ref<Dialog_Mission> dialog = dialogMission ? dialogMission->Get<Dialog_Mission>() : nullptr;
    if (!dialog) return;
    if (mode == 2) dialog->ShowBegin1();
    if (mode == 3) dialog->ShowBegin2();
}

void UIManager::ShowMissionResult() {
    SetShown(dialogMission, true);
    const Ref<Dialog_Mission> dialog = dialogMission ? dialogMission->Get<Dialog_Mission>() : nullptr;
    if (!dialog) return;
    if (GameStatic::curStageMode == 2) dialog->ShowEnd1();
    if (GameStatic::curStageMode == 3) dialog->ShowEnd2();
}

void UIManager::ShowTutorial() {
    SetShown(dialogTutorial, true);
}

void UIManager::ShowTutorial33() {
    if (btnBag) btnBag->Tutorial33();
}

void UIManager::ShowTutorial34() {
    if (btnItemBag) btnItemBag->Tutorial34();
}

void UIManager::ShowDialogReward() {
    SetShown(dialogReward, true);
}

void UIManager::OnClickPause() {
    if (Shown(dialogPause) || decided_) return;
    SoundManager::Play("ButtonClickSFX");
    SetShown(dialogPause, true);
}

// Gives the key to the first match in a fixed order: loading, pause, lesson, result, castle panel,
// and last the opening of the pause dialog. A dialog that is shown takes the press even when it
// cannot act on it yet, so nothing beneath reacts.
void UIManager::Back() {
    if (Find<Dialog_Loading>()) return;  // the doors are moving: the scene is coming or going
    if (Shown(dialogPause)) {
        if (const Ref<Dialog_Pause> pause = dialogPause->Get<Dialog_Pause>(); pause && pause->IsOpen()) {
            pause->OnClickResume();
        }
        return;
    }
    if (Shown(dialogTutorial)) {
        if (const Ref<Dialog_Tutorial> lesson = dialogTutorial->Get<Dialog_Tutorial>(); lesson && lesson->IsOpen()) {
            lesson->OnClickClose();
        }
        return;
    }
    for (const Ref<Object>& end : {dialogGameWined, dialogGameEnded}) {
        if (!Shown(end)) continue;
        if (const Ref<Dialog_GameWin> win = end->Get<Dialog_GameWin>()) {
            if (win->btnBack && win->btnBack->IsInteractable()) win->OnClickBackMap();
        } else if (const Ref<EndDialog> dialog = end->Get<EndDialog>()) {
            dialog->OnClickBackMap();  // once: a second press finds it leaving
        }
        return;
    }
    if (const Ref<UICampA> panel = Find<UICampA>(); panel && panel->IsShown()) {
        // Closes by event, as an upgrade does, so that the panel's own checks apply.
        EventManager::TriggerEvent(EventID::CampA::CLOSE_UI);
        return;
    }
    if (started_ && Shown(uiPause)) OnClickPause();
}

}  // namespace tv
