/*
 * Runs the castle upgrade in battle: one component opens and closes the panel and its hot key, the
 * other sells the upgrade from an army's button. Both take GameStatic::levelCampA as the index
 * into their price lists, and both look again at the player's gold when a gold event comes. A
 * purchase locks the panel's buttons, takes the gold, fills a summon slot, raises the level and
 * the castle's hit points, and then raises CLOSE_UI, which brings control back to the panel, and
 * UPGRADE_SUCCESS for other listeners.
 */
#include "battle/ui_camp_a.hpp"

#include <algorithm>

#include "battle/btn_summon.hpp"
#include "battle/game_manager.hpp"
#include "battle/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(UICampA, Component, btnUIHotkey, hotkeyCampA, root, animator, arrCost, txtLevel, OnClickHotKey,
             onClickHotKey, OnAnimStart, OnAnimEnd, HideRoot)
TV_COMPONENT(BtnUnlockSummon, Component, lockObject, unlockObject, icon, txtCost, icons, arrSummonID, arrBtnSummon,
             arrCost, summonType, OnCickUnlockSummon, onClickUnlockSummon0)

namespace {

constexpr float kCloseSeconds = 0.167f;
constexpr float kCastleInViewX = 1.5f;  ///< World x of the camera above which the castle is out of sight.
constexpr int kHotkeyTutorial = 9, kUpgradeTutorial = 10;
/// The guide points at the first army's button once the panel has opened.
constexpr float kUpgradeTutorialDelay = 0.167f;
constexpr int kMissionUpgrade = 11, kMissionArmy = 1, kMissionSoldiers = 3;
constexpr float kCannotPayAlpha = 0.25f;

// Fills the caller's cache on first need, so a component that woke before the manager existed
// finds it on a later call; the result can still be null.
Ref<GameManager> Manager(Ref<GameManager>& cached) {
    if (!cached) cached = GameManager::Instance;
    return cached;
}

Ref<UIManager> Hud(const Ref<GameManager>& manager) {
    return manager && manager->uiManager ? manager->uiManager->Get<UIManager>() : nullptr;
}

}  // namespace

void UICampA::OnEnable() {
    EventManager::RegisterListener(EventID::CampA::OPEN_UI, this, &UICampA::OpenUI);
    EventManager::RegisterListener(EventID::CampA::CLOSE_UI, this, &UICampA::CloseUI);
    EventManager::RegisterListener(EventID::Currency::gold, this, &UICampA::OnGoldChange);
}

void UICampA::OnDisable() {
    EventManager::RemoveListener(EventID::CampA::OPEN_UI, this, &UICampA::OpenUI);
    EventManager::RemoveListener(EventID::CampA::CLOSE_UI, this, &UICampA::CloseUI);
    EventManager::RemoveListener(EventID::Currency::gold, this, &UICampA::OnGoldChange);
}

void UICampA::Start() {
    if (const Ref<Object> eye = FindWithTag("MainCamera")) cameraTransform = eye;
    Manager(gm);
    // A tap on the key toggles the panel, while the lessons in OnGoldChange use onClickHotKey,
    // which only opens it.
    if (btnUIHotkey) btnUIHotkey->onClick = {this, "OnClickHotKey"};
}

bool UICampA::IsShown() const {
    return root && root->IsActiveSelf();
}

// Asking to open a panel that is already shown closes it, since the event goes through Toggle.
void UICampA::OpenUI(const EventParam& /*param*/) {
    Toggle();
}

void UICampA::CloseUI(const EventParam& /*param*/) {
    Close();
}

void UICampA::Toggle() {
    if (IsShown()) {
        Close();
    } else {
        Open();
    }
}

void UICampA::onClickHotKey() {
    if (!IsShown()) Open();
}

void UICampA::Open() {
    if (isAnimRunning || IsShown() || GameStatic::levelCampA >= kTopLevel) return;
    SoundManager::Play("ButtonClickSFX");
    const int level = GameStatic::levelCampA;
    if (txtLevel) txtLevel->text = texts().Format("hud.castle-level", level, level + 1);
    root->SetActive(true);
    isAnimRunning = true;  // until the clip's end says otherwise, also should the clip be held
    if (animator) animator->Play("open");
}

void UICampA::Close() {
    if (isAnimRunning || !IsShown()) return;
    isAnimRunning = true;
    if (animator) animator->Play("close");
    // The root has to stay active while the closing clip plays, so it is hidden only after 0.167
    // s.
    CallAfter(kCloseSeconds, "HideRoot");
}

void UICampA::HideRoot() {
    if (root) root->SetActive(false);
}

// The size test keeps arrCost[level] in range when the price list is shorter than five levels.
// With a price of 200, 199 gold hides the key and 200 lets the remaining tests decide.
bool UICampA::HotkeyWanted() const {
    const int level = GameStatic::levelCampA;
    if (level < 0 || level >= kTopLevel || level >= static_cast<int>(arrCost.size())) return false;
    if (GameStatic::CurrentGold() < arrCost[level]) return false;
    // This method is const, so it cannot fill gm through Manager and falls back to the instance
    // for this call alone.
    const Ref<UIManager> hud = Hud(gm ? gm : GameManager::Instance);
    if (!hud || !hud->CanShowUICampA()) return false;
    // The hot key stays in sight while the panel's lesson runs.
    if (!Tutorials::IsComplete(kUpgradeTutorial)) return true;
    return cameraTransform && cameraTransform->Position().x > kCastleInViewX;
}

void UICampA::OnGoldChange(const EventParam& /*param*/) {
    const bool wanted = HotkeyWanted();
    if (hotkeyCampA) hotkeyCampA->SetActive(wanted);
    const Ref<GameManager> manager = Manager(gm);
    if (!wanted || !manager || !btnUIHotkey) return;
    const Action open = TutorialAction(*this, &UICampA::onClickHotKey);
    const Ref<Object> hotkey(&btnUIHotkey->object());
    manager->tutorials.GetTutorial(kHotkeyTutorial).Show(open, hotkey, Vec2{150.f});
    manager->tutorials.ShowWay({kUpgradeTutorial}, open, hotkey, Vec2{150.f});
}

bool BtnUnlockSummon::LevelKnown(int level) const {
    return level >= 0 && level < UICampA::kTopLevel && level < static_cast<int>(arrSummonID.size()) &&
           level < static_cast<int>(arrCost.size());
}

void BtnUnlockSummon::OnEnable() {
    InitView();
    EventManager::RegisterListener(EventID::Currency::gold, this, &BtnUnlockSummon::OnGoldValue);
    OnGoldValue({{}, EventID::Currency::gold});  // the set-up's gold event came before this button listened
}

void BtnUnlockSummon::OnDisable() {
    EventManager::RemoveListener(EventID::Currency::gold, this, &BtnUnlockSummon::OnGoldValue);
}

void BtnUnlockSummon::InitView() {
    // Writing the gold back unchanged raises the gold event, so other listeners refresh as the
    // panel is set up.
    GameStatic::SetCurrentGold(GameStatic::CurrentGold());
    const int level = GameStatic::levelCampA;
    const Ref<GameManager> manager = Manager(gm);
    if (!LevelKnown(level) || !manager) {
        UnActive();
        return;
    }
    const SoldierPrefs* soldier = GameStatic::getSoldierPref(arrSummonID[level]);
    if (!manager->GetMissionStatus(kMissionUpgrade)) {
        UnActive();
        return;
    }
    // An unlocked soldier passes freely when GetMissionStatus(kMissionSoldiers) holds; otherwise
    // it must be in the id list of the mission being played, and without such a mission the button
    // stays locked.
    if (!soldier || soldier->m_unlock == 0 || !manager->GetMissionStatus(kMissionArmy)) {
        UnActive();
    } else if (manager->GetMissionStatus(kMissionSoldiers)) {
        Active();
    } else if (const BaseMissionType* only = manager->PlayedMission(kMissionSoldiers);
               only && std::ranges::find(only->IDHeroArray(), arrSummonID[level]) != only->IDHeroArray().end()) {
        Active();
    } else {
        UnActive();
    }
    if (summonType != 1 || Tutorials::IsComplete(kUpgradeTutorial)) return;
    StartRoutine(CoroutineUtils::WaitSeconds(kUpgradeTutorialDelay, [this] {
        if (const Ref<GameManager> battle = Manager(gm)) {
            battle->tutorials.GetTutorial(kUpgradeTutorial)
                .Show(TutorialAction(*this, &BtnUnlockSummon::onClickUnlockSummon0), Ref<Object>(&object()),
                      Vec2{100.f});
        }
    }));
}

void BtnUnlockSummon::UnActive() {
    _canPress = false;
    if (lockObject) lockObject->SetActive(true);
    if (unlockObject) unlockObject->SetActive(false);
}

// levelCampA must index arrCost, which InitView makes sure of before it calls this; icons may be
// shorter, and the old picture then stays.
void BtnUnlockSummon::Active() {
    _canPress = true;
    if (lockObject) lockObject->SetActive(false);
    if (unlockObject) unlockObject->SetActive(true);
    const int level = GameStatic::levelCampA;
    if (txtCost) txtCost->text = "$" + std::to_string(arrCost[level]);
    if (icon && level < static_cast<int>(icons.size())) icon->sprite = icons[level];
}

// Only the look changes here: with a price of 200, 199 gold dims the icon to 0.25 and 200 restores
// it. _canPress is left alone, as Upgrade checks the gold itself.
void BtnUnlockSummon::OnGoldValue(const EventParam& /*param*/) {
    const int level = GameStatic::levelCampA;
    if (!LevelKnown(level)) return;
    color.a = GameStatic::CurrentGold() < arrCost[level] ? kCannotPayAlpha : 1.f;
    if (icon) icon->color = color;
}

void BtnUnlockSummon::OnCickUnlockSummon(int summonNational) {
    Upgrade(summonNational, true);
}

// The lesson's tap: it upgrades like a real one, with 0 passed to the summon slot, but leaves
// TrackingCastleUpgrade as it was.
void BtnUnlockSummon::onClickUnlockSummon0() {
    Upgrade(0, false);
}

// The local level keeps the old value throughout, so price, soldier and slot all belong to the
// level being left even after levelCampA has gone up. Going from 2 to 3 pays arrCost[2] and fills
// arrBtnSummon[2].
void BtnUnlockSummon::Upgrade(int summonNational, bool counted) {
    const int level = GameStatic::levelCampA;
    if (!_canPress || !LevelKnown(level) || GameStatic::CurrentGold() < arrCost[level]) return;
    // Every button of the panel waits for its next set-up.
    const Ref<Object> panel = object().Parent();
    for (const Ref<BtnUnlockSummon>& button : (panel ? *panel : object()).GetAllInChildren<BtnUnlockSummon>()) {
        button->_canPress = false;
    }
    SoundManager::Play("ButtonClickSFX");
    GameStatic::SetCurrentGold(GameStatic::CurrentGold() - arrCost[level]);
    const int soldier = arrSummonID[level];
    if (level < static_cast<int>(arrBtnSummon.size()) && arrBtnSummon[level]) {
        arrBtnSummon[level]->InitView(summonNational, soldier);
    }
    EventDictionary payload{{"int", summonType}, {"enum", soldier}};
    GameStatic::levelCampA = level + 1;
    if (counted) ++GameStatic::TrackingCastleUpgrade;
    const float hp = static_cast<float>(Formula::CalcHpTowerA(level + 1));
    // Current and total are set to the same value, so an upgrade also heals the castle fully.
    GameStatic::SetCurrentHpCampA(hp);
    GameStatic::SetHpCampA(hp);
    // Raised last, so that listeners already find the new level and hit points.
    EventManager::TriggerEvent(EventID::CampA::CLOSE_UI);
    EventManager::TriggerEvent(EventID::CampA::UPGRADE_SUCCESS, std::move(payload));
}

}  // namespace tv
