/*
 * Shows the player's support skills and runes and changes their records, which live in the shared
 * lists of GameStatic. Opening goes to the first tab, and switching tabs puts that tab's first row
 * on display. SetSkillDetail and SetDetailSeeds remember the row and its price, and the upgrade
 * handlers charge that remembered price, so a detail method has to run before an upgrade and again
 * after it. A click that changes a record then saves, redraws and, for upgrades, raises the skill
 * notification. The guide's steps are tied to the same handlers.
 */
#include "hub/dialog_skill.hpp"

#include <fmt/format.h>

#include "hub/roster_rules.hpp"
#include "hub/scene_widget.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/scene/random.hpp"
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

TV_COMPONENT(Dialog_Skill, StandardDialog, supports, ui_selected, ui_selected_seed, tab1, tab2, img_tab_1, img_tab_2,
             ui_tab_selected, ui_tab_unselected, ui_icons, img_icon, txt_name, txt_desc, txt_cost, img_select,
             ui_select, ui_unselect, ico_selected, img_btn_upgrade, ui_btn_lock, ui_btn_unlock, tfUpgradeButton,
             tfSelectButton, tfCloseButton, seed_icons, img_icon_seed, img_icon_seed_cost, img_btn_seed_upgrade,
             txt_name_seed, txt_seed_desc, txt_seed_stat, txt_seed_cost, ico_seed_selected, txtSupportName, txtRuneName,
             OnClickSelectTab, OnClickShowDetail, OnClickSelect, OnClickUpgrade, OnClickShowSeedDetail,
             OnClickSelectSeed, OnClickUpgradeSeed, OnClickExit)

namespace {

/// The guide's next step waits this long after an unlock or a choice, in seconds.
constexpr float kTutorialPause = 0.2f;

/// The heights of the list's rows, where the marker of the one on display goes.
constexpr std::array<float, 4> kRowY{140.f, 45.f, -45.f, -140.f};
// The marker's x in both lists. The runes share the heights above and use the first three, so the
// third rune's marker goes to (-1, -45).
constexpr float kMarkerX = -1.f;

/// "held / price", red while the price is out of reach.
std::string CostText(int held, int price) {
    // With 3 held and a price of 5 the text is "3 / 5", the 3 in red; with exactly 5 held nothing
    // is red, since the test is strict.
    if (held < price) return fmt::format("<color=red>{} / </color><color=#7be08a>{}</color>", held, price);
    return fmt::format("<color=#7be08a>{}</color><color=#7be08a> / {}</color>", held, price);
}

/// What a rune adds at its level: attack, armour or hit points.
int RuneBonus(int rune, int level) {
    constexpr std::array<int, Dialog_Skill::kRunes> kPerLevel{2, 1, 24};
    // Linear from zero: rune 2 at level 3 adds 24 * 3 = 72, and a rune at level 0 adds nothing.
    // The rune must be 0 to 2, as the index is not checked here.
    return kPerLevel[static_cast<std::size_t>(rune)] * level;
}

}  // namespace

std::string Dialog_Skill::NameWithLevel(const std::string& name, int level) {
    // From kMaxLevel on, the word for the maximum stands in place of the number, for support
    // skills and runes alike.
    const std::string shown = level >= RosterRules::kMaxLevel ? texts().Get("supports.max") : std::to_string(level);
    return name + "  " + texts().Get("supports.level") + ": " + shown;
}

// Explains a refusal with a toast of its own, so callers need no else branch for it. It takes no
// payment: the stars are compared and stay as they are.
bool Dialog_Skill::PassStarGate(int level) {
    const int stars = RosterRules::StarsToLevelUp(level);
    // kMaxed is a marker, not a number of stars, so it has to be ruled out before the comparison
    // below.
    if (stars == RosterRules::kMaxed) {
        Utils::ShowToast(texts().Get("supports.max-level"), 480, 50);
        return false;
    }
    if (GameStatic::Star() < stars) {
        Utils::ShowToast(texts().Format("heroes.need-stars", stars, level + 1));
        return false;
    }
    return true;
}

// The names are written again at each opening, so the support skills follow the language set at
// that moment.
void Dialog_Skill::OnOpen() {
    for (std::size_t i = 0; i < txtSupportName.size() && i < supports.size(); ++i) {
        txtSupportName[i]->text = supports[i]->Name(GameStatic::language);
    }
    for (std::size_t i = 0; i < txtRuneName.size(); ++i) {
        txtRuneName[i]->text = texts().Get("supports.rune-name-" + std::to_string(i));
    }
    OnClickSelectTab(0);
}

// The steps are offered from the record of support skill 0. If it is unlocked but not taken, 28
// and 29 are offered and 30 is not; if it is still locked, only 28 is.
void Dialog_Skill::OnSlidIn() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
        hub->tutorials.GetTutorial(28).Show(TutorialAction(*this, &Dialog_Skill::OnClickUpgrade), tfUpgradeButton,
                                            Vec2{150.f, 80.f});
        // What was done before the game was closed is not asked again.
        const SkillPrefs& first = GameStatic::SkillPrefs.front();
        if (first.unlock == 1) {
            hub->tutorials.GetTutorial(29).Show(TutorialAction(*this, &Dialog_Skill::OnClickSelect0), tfSelectButton,
                                                Vec2{70.f});
        }
        if (first.unlock == 1 && first.selected == 1) {
            hub->tutorials.GetTutorial(30).Show(TutorialAction(*this, &Dialog_Skill::OnClickExit), tfCloseButton,
                                                Vec2{90.f});
        }
    }
}

void Dialog_Skill::OnClosed() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) hub->ShowTutorial31();
}

void Dialog_Skill::TutorialAfterPause(int step, Ref<Object> target, Vec2 size, Action action) {
    // The lambda runs after this call has returned, so it holds copies of the step, target, size
    // and action. The hub is looked up again at that time, because it may be gone by then.
    StartRoutine(CoroutineUtils::WaitSeconds(kTutorialPause, [step, target, size, action] {
        if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
            hub->tutorials.GetTutorial(step).Show(action, target, size);
        }
    }));
}

// The guide's action carries no index, so this wrapper fixes it to 0. Choosing the skill by this
// way also leads the guide on to the close button, which a plain OnClickSelect does not.
void Dialog_Skill::OnClickSelect0() {
    OnClickSelect(0);
    TutorialAfterPause(30, tfCloseButton, Vec2{90.f}, TutorialAction(*this, &Dialog_Skill::OnClickExit));
}

void Dialog_Skill::OnClickSelectTab(int idx) {
    SoundManager::Play("ButtonClickSFX2");
    if (idx != 0 && idx != 1) return;
    img_tab_1->sprite = idx == 0 ? ui_tab_selected : ui_tab_unselected;
    img_tab_2->sprite = idx == 1 ? ui_tab_selected : ui_tab_unselected;
    tab1->SetActive(idx == 0);
    tab2->SetActive(idx == 1);
    if (idx == 0) {
        // Row 0 is put on display even if another was shown before, which also renews the
        // remembered index and potion price.
        SetSkillDetail(0);
        SetSkillMarks();
    } else {
        SetDetailSeeds(0);
        SetSeedMarks();
    }
}

void Dialog_Skill::OnClickShowDetail(int idx) {
    if (idx < 0 || idx >= kSupports) return;
    SoundManager::Play("ButtonClickSFX2");
    SetSkillDetail(idx);
}

void Dialog_Skill::OnClickSelect(int idx) {
    if (idx < 0 || idx >= kSupports) return;
    SoundManager::Play("ButtonClickSFX2");
    SetSkillDetail(idx);
    // The toggle touches only the selected flags, which the details do not show, so the details
    // drawn just before stay right and only the marks need redrawing afterwards.
    SelectSupport(idx);
    RosterRules::Save();
    SetSkillMarks();
}

// Expects an index from 0 to 3; the public handlers check it before calling. The index and potion
// price stored here are what OnClickUpgrade works with, so this must run again whenever the level
// or the potions change.
void Dialog_Skill::SetSkillDetail(int idx) {
    _curIdx = idx;
    const SkillPrefs& skill = GameStatic::SkillPrefs[static_cast<std::size_t>(idx)];
    _statSkill = Formula::CalcStatSkill(_baseStats[static_cast<std::size_t>(idx)], skill.level);
    _potionCost = Formula::CalcPotionSkill(skill.level);
    ui_selected->position = Vec2{kMarkerX, kRowY[static_cast<std::size_t>(idx)]};
    txt_name->text = NameWithLevel(supports[static_cast<std::size_t>(idx)]->Name(GameStatic::language), skill.level);
    txt_desc->text = texts().Format("supports.support-about-" + std::to_string(idx),
                                    "<color=red>" + std::to_string(_statSkill) + "</color>");
    img_icon->sprite = ui_icons[static_cast<std::size_t>(idx)];
    txt_cost->text = CostText(GameStatic::Potion, _potionCost);
    const bool affordable = GameStatic::Potion >= _potionCost;
    // A locked skill needs only the potions; an unlocked one must also be below the top level.
    // Stars play no part in the picture: PassStarGate asks for them on the click.
    const bool open = skill.unlock == 1 ? skill.level < RosterRules::kMaxLevel && affordable : affordable;
    img_btn_upgrade->sprite = open ? ui_btn_unlock : ui_btn_lock;
}

void Dialog_Skill::SetSkillMarks() {
    // The marker objects are indexed along with the buttons, so each button needs its entry in
    // ico_selected.
    for (std::size_t i = 0; i < kSupports && i < img_select.size(); ++i) {
        const SkillPrefs& skill = GameStatic::SkillPrefs[i];
        const bool on = skill.unlock == 1 && skill.selected == 1;
        img_select[i]->sprite = on ? ui_select : ui_unselect;
        ico_selected[i]->SetActive(on);
    }
}

// Changes the records only; saving and redrawing are left to the caller. Leaving a skill out needs
// no room, so that case returns before the others are counted.
void Dialog_Skill::SelectSupport(int idx) {
    std::vector<SkillPrefs>& skills = GameStatic::SkillPrefs;
    SkillPrefs& skill = skills[static_cast<std::size_t>(idx)];
    if (skill.unlock != 1) return;
    if (skill.selected == 1) {
        skill.selected = 0;
        return;
    }
    int taken = 0;
    // The skill itself is known to be unselected here, so this counts the others alone.
    for (const SkillPrefs& other : skills) taken += other.selected == 1 ? 1 : 0;
    if (taken > 1) {
        // One of the others gives way, drawn at random among those taken.
        std::vector<int> order{0, 1, 2, 3};
        // With 0 and 2 taken and 3 chosen, draws of 1 or 3 are thrown away and the first of 0 or 2
        // to come up is dropped, which leaves two once 3 is set. Each draw is removed from the
        // list, so the loop ends after at most four.
        while (!order.empty()) {
            const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(order.size())));
            const int other = order[pick];
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(pick));
            if (other != idx && skills[static_cast<std::size_t>(other)].selected == 1) {
                skills[static_cast<std::size_t>(other)].selected = 0;
                break;
            }
        }
    }
    skill.selected = 1;
}

// One button serves both purposes: a locked skill is bought at level 1 without the star gate, an
// unlocked one goes up by one level. Stars are asked before potions, so a player short of both is
// told about the stars.
void Dialog_Skill::OnClickUpgrade() {
    SoundManager::Play("ButtonClickSFX2");
    SkillPrefs& skill = GameStatic::SkillPrefs[static_cast<std::size_t>(_curIdx)];
    if (skill.unlock != 1) {
        if (GameStatic::Potion < _potionCost) {
            Utils::ShowToast(texts().Get("supports.no-potion-unlock"));
        } else {
            GameStatic::Potion -= _potionCost;
            skill.unlock = 1;
            skill.level = 1;
            TutorialAfterPause(29, tfSelectButton, Vec2{70.f}, TutorialAction(*this, &Dialog_Skill::OnClickSelect0));
        }
    } else if (PassStarGate(skill.level)) {
        if (GameStatic::Potion < _potionCost) {
            Utils::ShowToast(texts().Get("supports.no-potion"));
        } else {
            GameStatic::Potion -= _potionCost;
            ++skill.level;
        }
    }
    // Everything from here on runs after a refusal too. After a purchase the redraw is essential,
    // as it replaces the price just paid with the one for the new level.
    RosterRules::Save();
    SetSkillDetail(_curIdx);
    SetSkillMarks();
    EventManager::TriggerEvent(EventID::Notification::Skill);
}

void Dialog_Skill::OnClickShowSeedDetail(int idx) {
    if (idx < 0 || idx >= kRunes) return;
    SoundManager::Play("ButtonClickSFX2");
    SetDetailSeeds(idx);
}

void Dialog_Skill::OnClickSelectSeed(int idx) {
    if (idx < 0 || idx >= kRunes) return;
    SoundManager::Play("ButtonClickSFX2");
    SetDetailSeeds(idx);
    SelectRune(idx);
    RosterRules::Save();
    SetSeedMarks();
}

// The rune counterpart of SetSkillDetail: it remembers the index, 0 to 2, and the price that
// OnClickUpgradeSeed will charge.
void Dialog_Skill::SetDetailSeeds(int idx) {
    _curIdxSeed = idx;
    const SeedPrefs& rune = GameStatic::SeedPrefs[static_cast<std::size_t>(idx)];
    _seedCost = RosterRules::RuneItemPrice(rune.level);
    const std::string n = std::to_string(idx);
    ui_selected_seed->position = Vec2{kMarkerX, kRowY[static_cast<std::size_t>(idx)]};
    img_icon_seed->sprite = img_icon_seed_cost->sprite = seed_icons[static_cast<std::size_t>(idx)];
    txt_name_seed->text = NameWithLevel(texts().Get("supports.rune-name-" + n), rune.level);
    txt_seed_desc->text = texts().Get("supports.rune-about-" + n);
    txt_seed_stat->text = texts().Format("supports.rune-stat-" + n,
                                         "<color=#7be08a>+" + std::to_string(RuneBonus(idx, rune.level)) + "</color>");
    // The amount held comes from the rune's own record, so items of one rune never count towards
    // another.
    txt_seed_cost->text = CostText(rune.seed, _seedCost);
    img_btn_seed_upgrade->sprite = rune.seed < _seedCost ? ui_btn_lock : ui_btn_unlock;
}

void Dialog_Skill::SetSeedMarks() {
    for (std::size_t i = 0; i < kRunes && i < ico_seed_selected.size(); ++i) {
        const SeedPrefs& rune = GameStatic::SeedPrefs[i];
        ico_seed_selected[i]->SetActive(rune.unlock == 1 && rune.selected == 1);
    }
}

void Dialog_Skill::SelectRune(int idx) {
    std::vector<SeedPrefs>& runes = GameStatic::SeedPrefs;
    SeedPrefs& rune = runes[static_cast<std::size_t>(idx)];
    // A locked rune returns before the loop, so tapping it leaves the rune in use as it was.
    if (rune.unlock != 1) {
        rune.selected = 0;
        return;
    }
    for (SeedPrefs& other : runes) {
        // The rune's own flag is spared, because the toggle below still has to read it. With rune
        // 0 applied, tapping 1 moves the choice to 1, and tapping 1 again leaves none.
        if (&other != &rune) other.selected = 0;
    }
    rune.selected = rune.selected == 1 ? 0 : 1;
}

void Dialog_Skill::OnClickUpgradeSeed() {
    SoundManager::Play("ButtonClickSFX2");
    SeedPrefs& rune = GameStatic::SeedPrefs[static_cast<std::size_t>(_curIdxSeed)];
    if (rune.unlock != 1) {
        if (rune.seed < _seedCost) {
            Utils::ShowToast(texts().Get("supports.no-rune-unlock"));
        } else {
            rune.seed -= _seedCost;
            rune.unlock = 1;
            rune.level = 1;
        }
    } else if (PassStarGate(rune.level)) {
        if (rune.seed < _seedCost) {
            Utils::ShowToast(texts().Get("supports.no-rune"));
        } else {
            // The price was fixed when the rune was put on display, so raising the level first
            // does not alter what is paid on the next line.
            ++rune.level;
            rune.seed -= _seedCost;
        }
    }
    RosterRules::Save();
    SetDetailSeeds(_curIdxSeed);
    SetSeedMarks();
    EventManager::TriggerEvent(EventID::Notification::Skill);
}

bool Dialog_Skill::OnNofiticationSkill() {
    for (const SkillPrefs& skill : GameStatic::SkillPrefs) {
        // Skips a skill at the top level, which has nothing left to buy.
        if (skill.unlock == 1 && skill.level > RosterRules::kMaxLevel - 1) continue;
        // A locked skill is priced as level 0, whatever level its record holds.
        const int level = skill.unlock == 1 ? skill.level : 0;
        if (GameStatic::Potion >= Formula::CalcPotionSkill(level)) return true;
    }
    return false;
}

bool Dialog_Skill::OnNotificationSeed() {
    for (const SeedPrefs& rune : GameStatic::SeedPrefs) {
        if (rune.unlock == 1 && rune.level >= RosterRules::kMaxLevel) continue;
        // Each rune is measured against its own items, and one that can be paid for is enough.
        if (rune.seed >= RosterRules::RuneItemPrice(rune.level)) return true;
    }
    return false;
}

}  // namespace tv
