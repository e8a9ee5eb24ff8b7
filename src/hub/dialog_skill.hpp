#pragma once

#include <array>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/render/sprite.hpp"
#include "state/data_assets.hpp"

namespace tv {

class Text;

/// Two tabs: the four support skills, unlocked and levelled with skill potions, at most two taken into battle; and
/// the three runes, each unlocked and levelled with its own rune items, at most one applied in battle. Every level-up
/// passes the star gate. It always opens on the support skills, slides in on game time and stores every change
/// at once.
class Dialog_Skill final : public StandardDialog {
public:
    static constexpr int kSupports = 4, kRunes = 3;
    /// The strength of each support skill at level 0.
    static constexpr std::array<int, kSupports> _baseStats{233, 64, 48, 180};

    std::vector<Asset<SupportItemBase>> supports;
    Ref<Rect> ui_selected, ui_selected_seed;
    Ref<Object> tab1, tab2;
    Ref<Image> img_tab_1, img_tab_2;
    Sprite ui_tab_selected, ui_tab_unselected;

    std::vector<Sprite> ui_icons;
    Ref<Image> img_icon;
    Ref<Text> txt_name, txt_desc, txt_cost;
    std::vector<Ref<Image>> img_select;
    Sprite ui_select, ui_unselect;
    std::vector<Ref<Object>> ico_selected;
    Ref<Image> img_btn_upgrade;
    Sprite ui_btn_lock, ui_btn_unlock;
    /// Where the guide points: the upgrade button, the first support skill's toggle and the close button.
    Ref<Object> tfUpgradeButton, tfSelectButton, tfCloseButton;

    std::vector<Sprite> seed_icons;
    Ref<Image> img_icon_seed, img_icon_seed_cost, img_btn_seed_upgrade;
    Ref<Text> txt_name_seed, txt_seed_desc, txt_seed_stat, txt_seed_cost;
    std::vector<Ref<Object>> ico_seed_selected;
    std::vector<Ref<Text>> txtSupportName, txtRuneName;

    int _curIdx = 0, _curIdxSeed = 0;
    int _statSkill = 0, _potionCost = 0, _seedCost = 0;

    void OnClickSelectTab(int idx);
    void OnClickShowDetail(int idx);
    void OnClickSelect(int idx);
    void OnClickUpgrade();
    void OnClickShowSeedDetail(int idx);
    void OnClickSelectSeed(int idx);
    void OnClickUpgradeSeed();
    void OnClickExit() { OnClickClose(); }
    /// Takes the first support skill into battle, or leaves it out.
    void OnClickSelect0();

    /// Whether a support skill, or a rune, can take its next level with what is held; the star gate is not asked.
    static bool OnNofiticationSkill();
    static bool OnNotificationSeed();

    /// Toggles support skill `idx`; taking a third drops one of the other two at random. A locked one stays out.
    static void SelectSupport(int idx);
    /// Toggles rune `idx`, dropping any other; a locked one is only dropped.
    static void SelectRune(int idx);

protected:
    void OnOpen() override;
    void OnSlidIn() override;
    void OnClosed() override;

private:
    /// Offers step `step` on `target` with `action`, after the guide's pause.
    void TutorialAfterPause(int step, Ref<Object> target, Vec2 size, Action action);
    void SetSkillDetail(int idx);
    void SetSkillMarks();
    void SetDetailSeeds(int idx);
    void SetSeedMarks();
    /// The star gate at `level`; true when the level-up may be paid.
    static bool PassStarGate(int level);
    /// "NAME  Level: N".
    static std::string NameWithLevel(const std::string& name, int level);
};

}  // namespace tv
