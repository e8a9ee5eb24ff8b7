/*
 * Shows the soldier roster and unlocks or levels the soldier on display. setSummonDetail is the
 * centre: it stores the index, loads the soldier's data, works out the soul price and then fills
 * the texts and the button from these. The upgrade click reads the same stored values, changes the
 * record in GameStatic, saves, and calls setSummonDetail again so that the next click meets fresh
 * prices. A soldier may lack data or a record, and the display then falls back to placeholders.
 */
#include "hub/dialog_soldiers.hpp"

#include <fmt/format.h>

#include "hub/roster_rules.hpp"
#include "hub/scene_widget.hpp"
#include "hub/soldier_preview.hpp"
#include "platform/content/content.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(GuiIconSoldier, Component, summonID, uiLock, uiStar, imgIcon, txtCost)
TV_COMPONENT(Dialog_Soldiers, StandardDialog, guiIconSoldier, imgBorderIcons, spriteNormal, spriteSelected,
             imgIconDetail, imgIconSoul, txtLvl, txtHp, txtDmg, txtDef, txtSoul, txtBtnUpgrade, txtName, txtSkillDesc,
             txtTipDiamond, btnUpgrade, tfCloseButton, preview, previewScale, OnClickItemSoldier, OnClickBtnUpgrade,
             OnClickExit)

namespace {

/// The guide's next step waits this long after an unlock, in seconds.
constexpr float kTutorialPause = 0.2f;
constexpr Color kLockedTint{0.58f, 0.6f, 0.7f, 1.f};

// A missing record counts as locked, so callers may pass the result of a lookup straight in.
bool Unlocked(const SoldierPrefs* pref) {
    return pref && pref->m_unlock == 1;
}

}  // namespace

// Soldier 62003 is looked for at "data/soldiers/62003". The path is checked before loading, so
// absent data gives null, which callers have to test for.
Asset<SoldierItemBase> Dialog_Soldiers::DataOf(int id) {
    const std::string path = "data/soldiers/" + std::to_string(id);
    return content().Has(path) ? LoadAsset<SoldierItemBase>(path) : nullptr;
}

// Also called on its own after an unlock, when the face and price have not changed. The star goes
// away with the lock, because the star price matters only until then.
void GuiIconSoldier::doUnLock() {
    const bool unlocked = Unlocked(GameStatic::getSoldierPref(summonID));
    uiLock->SetActive(!unlocked);
    uiStar->SetActive(!unlocked);
    imgIcon->color = unlocked ? Color{1.f, 1.f, 1.f, 1.f} : kLockedTint;
}

void GuiIconSoldier::setDetail() {
    imgIcon->sprite = RosterRules::Portrait(summonID);
    doUnLock();
    const Asset<SoldierItemBase> base = Dialog_Soldiers::DataOf(summonID);
    txtCost->text = base ? std::to_string(base->cost) : "?";
}

// Goes from the place in the roster through the icon's soldier id to the record, so the order of
// the records does not matter. The index is not checked, and the result can be null.
SoldierPrefs* Dialog_Soldiers::Pref(int idx) const {
    return GameStatic::getSoldierPref(guiIconSoldier[static_cast<std::size_t>(idx)]->summonID);
}

void Dialog_Soldiers::OnOpen() {
    for (const Ref<GuiIconSoldier>& icon : guiIconSoldier) icon->setDetail();
    setSummonDetail(0);
}

void Dialog_Soldiers::OnSlidIn() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
        hub->tutorials.GetTutorial(5).Show(TutorialAction(*this, &Dialog_Soldiers::OnClickBtnUpgrade), btnUpgrade,
                                           Vec2{150.f, 80.f});
        // The unlock was made before the game was closed: the lesson goes on to the way out.
        if (!guiIconSoldier.empty() && Unlocked(Pref(0))) {
            // Pref(0) is the first icon's soldier, the one that OnOpen puts on display and that
            // the guide's upgrade step therefore unlocks.
            hub->tutorials.GetTutorial(6).Show(TutorialAction(*this, &Dialog_Soldiers::OnClickExit), tfCloseButton,
                                               Vec2{90.f});
        }
    }
}

void Dialog_Soldiers::OnClosed() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) hub->ShowTutorial7();
}

void Dialog_Soldiers::OnClickItemSoldier(int idx) {
    if (idx < 0 || idx >= static_cast<int>(guiIconSoldier.size())) return;
    SoundManager::Play("ButtonClickSFX2");
    setSummonDetail(idx);
}

// The index, data and soul price are set first, since setProperties and setDetailBtnUpgrade read
// them instead of taking arguments.
void Dialog_Soldiers::setSummonDetail(int idx) {
    currentIdx = idx;
    const int id = guiIconSoldier[static_cast<std::size_t>(idx)]->summonID;
    soldierBase_ = DataOf(id);
    const SoldierPrefs* pref = Pref(idx);
    // Zero only fills the gap when data or record is missing; OnClickBtnUpgrade does not go on to
    // a purchase in that case.
    soulCost = soldierBase_ && pref ? RosterRules::SoldierSoulPrice(soldierBase_->baseSoul, pref->m_level) : 0;
    for (std::size_t i = 0; i < imgBorderIcons.size(); ++i) {
        imgBorderIcons[i]->sprite = static_cast<int>(i) == idx ? spriteSelected : spriteNormal;
    }
    imgIconDetail->sprite = RosterRules::Portrait(id);
    // A new figure each time, so that it starts its run again.
    for (const Ref<Object>& figure : preview->object().Children()) figure->Destroy();
    SoldierPreview::Make(preview->object(), id, previewScale);
    setProperties();
    setDetailBtnUpgrade();
}

void Dialog_Soldiers::setProperties() {
    const SoldierPrefs* pref = Pref(currentIdx);
    // The name comes from the data, else from the record, else it is empty, so a soldier without
    // data can still be named.
    txtName->text = soldierBase_ ? soldierBase_->m_name : pref ? pref->m_name : "";
    if (!soldierBase_ || !pref) {
        // A legend that has not reached the castle yet.
        txtLvl->text = txtHp->text = txtDmg->text = txtDef->text = "-";
        txtSkillDesc->text = texts().Get("legends.coming-about");
        return;
    }
    const int level = pref->m_level;
    txtLvl->text = level < RosterRules::kMaxLevel ? texts().Format("legends.level", level) : texts().Get("legends.max");
    txtHp->text = std::to_string(Formula::CalcHpSoldier(soldierBase_->baseHp, level));
    txtDmg->text = fmt::format("{}-{}", Formula::CalcMinAtkSoldier(soldierBase_->baseAtk, level),
                               Formula::CalcMaxAtkSoldier(soldierBase_->baseAtk, level));
    txtDef->text = std::to_string(Formula::CalcArmorSoldier(soldierBase_->baseArmor, level));
    txtSkillDesc->text = soldierBase_->SkillDesc(GameStatic::language);
}

void Dialog_Soldiers::setDetailBtnUpgrade() {
    const SoldierPrefs* pref = Pref(currentIdx);
    const int souls = pref ? pref->m_soul : 0;
    // Hidden first, because the tip may still be showing from the soldier viewed before and the
    // locked case returns early.
    txtTipDiamond->object().SetActive(false);
    btnUpgrade->SetActive(soldierBase_ != nullptr);
    if (!soldierBase_ || !Unlocked(pref)) {
        txtSoul->text = "<color=lime>" + std::to_string(souls) + "</color>";
        txtBtnUpgrade->text = texts().Get("legends.unlock");
        return;
    }
    txtBtnUpgrade->text = texts().Get("legends.upgrade");
    if (souls < soulCost) {
        txtTipDiamond->object().SetActive(true);
        // The tip prices the whole level, not the gap: with 30 souls of 50 it shows the diamonds
        // for all 50, and the count reads "30/50" with the 30 in red.
        txtTipDiamond->text = texts().Format("legends.diamond-tip",
                                             RosterRules::SoldierDiamondPrice(soulCost, soldierBase_->ratioDiamond));
        txtSoul->text = fmt::format("<color=red>{}/</color><color=lime>{}</color>", souls, soulCost);
    } else {
        txtSoul->text = fmt::format("<color=lime>{}</color><color=lime>/{}</color>", souls, soulCost);
    }
}

// Saving, redrawing and the notification follow whether or not anything was bought. The null
// checks here are what Unlock and UpgradeLevel rely on, as they use the data and the record
// without testing them.
void Dialog_Soldiers::OnClickBtnUpgrade() {
    SoundManager::Play("ButtonClickSFX2");
    SoldierPrefs* pref = Pref(currentIdx);
    if (soldierBase_ && pref) {
        if (Unlocked(pref)) {
            UpgradeWithStar(pref->m_level);
        } else {
            Unlock();
        }
    }
    RosterRules::Save();
    setSummonDetail(currentIdx);
    EventManager::TriggerEvent(EventID::Notification::Soldier);
}

void Dialog_Soldiers::Unlock() {
    if (GameStatic::Star() < soldierBase_->cost) {
        Utils::ShowToast(texts().Get("legends.no-star"));
        return;
    }
    // Places 0, 5 and 10 begin a row and need no one before them; place 7 needs 6 unlocked first.
    if (currentIdx % kRow != 0) {
        const SoldierPrefs* before = Pref(currentIdx - 1);
        if (!Unlocked(before)) {
            Utils::ShowToast(texts().Format("legends.unlock-first", before ? before->m_name : ""));
            return;
        }
    }
    Pref(currentIdx)->m_unlock = 1;
    guiIconSoldier[static_cast<std::size_t>(currentIdx)]->doUnLock();
    StartRoutine(CoroutineUtils::WaitSeconds(kTutorialPause, [this] {
        if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
            hub->tutorials.GetTutorial(6).Show(TutorialAction(*this, &Dialog_Soldiers::OnClickExit), tfCloseButton,
                                               Vec2{90.f});
        }
    }));
}

void Dialog_Soldiers::UpgradeWithStar(int level) {
    // As the top level is reported by a marker and not a star count, it is tested before the stars
    // are compared.
    const int stars = RosterRules::StarsToLevelUp(level);
    if (stars == RosterRules::kMaxed) {
        Utils::ShowToast(texts().Get("legends.max-level"), 480, 50);
    } else if (GameStatic::Star() < stars) {
        Utils::ShowToast(texts().Format("legends.need-stars", stars, level + 1));
    } else {
        UpgradeLevel();
    }
}

// Pays in one currency only. With 30 souls against a price of 50, the full diamond price is taken
// and the 30 souls stay; with 50 or more, the diamonds are not touched.
void Dialog_Soldiers::UpgradeLevel() {
    SoldierPrefs& soldier = *Pref(currentIdx);
    if (soldier.m_soul >= soulCost) {
        soldier.m_soul -= soulCost;
    } else {
        const int price = RosterRules::SoldierDiamondPrice(soulCost, soldierBase_->ratioDiamond);
        if (GameStatic::Diamond() < price) {
            Utils::ShowToast(texts().Get("legends.no-soul"), 480, 50);
            return;
        }
        GameStatic::SetDiamond(GameStatic::Diamond() - price);
    }
    // Reached only once payment has been made, since the refusal above returns.
    ++soldier.m_level;
    // Two legends bring units of their own, which grow with them.
    const int companion = soldier.m_id == 62003 ? 62007 : soldier.m_id == 62004 ? 62006 : 0;
    // A level of 62003 also raises 62007, and one of 62004 raises 62006, with no payment or star
    // check of their own. For other soldiers companion is 0 and no record is looked up.
    if (SoldierPrefs* brought = companion ? GameStatic::getSoldierPref(companion) : nullptr) ++brought->m_level;
}

bool Dialog_Soldiers::OnNofitication() {
    // Looks at the first fifteen records at most, or fewer when the list is shorter.
    for (int k = 0; k < kSoldiers && k < static_cast<int>(GameStatic::SoldierPrefs.size()); ++k) {
        const SoldierPrefs& pref = GameStatic::SoldierPrefs[static_cast<std::size_t>(k)];
        const Asset<SoldierItemBase> base = DataOf(pref.m_id);
        if (!base) continue;
        // Reaching the price exactly is enough: a locked soldier that costs 12 counts from 12
        // stars on.
        if (pref.m_unlock != 1 && GameStatic::Star() >= base->cost) return true;
        if (pref.m_unlock == 1 && pref.m_level <= RosterRules::kMaxLevel - 1 &&
            pref.m_soul >= RosterRules::SoldierSoulPrice(base->baseSoul, pref.m_level)) {
            return true;
        }
    }
    return false;
}

}  // namespace tv
