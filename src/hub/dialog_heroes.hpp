#pragma once

#include <array>
#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/render/sprite.hpp"
#include "state/data_assets.hpp"

namespace tv {

class Text;
struct HeroPrefs;

/// The hero roster: the seven heroes in a row of heads, the one on display with its portrait, stats and four skills,
/// and one button that buys a locked hero with diamonds, picks an owned one for battle, or levels the hero picked
/// with hero souls, or wholly with diamonds when the souls fall short. Every level-up passes the star gate. It saves
/// after every press of that button, and slides in on game time.
class Dialog_Heroes final : public StandardDialog {
public:
    static constexpr int kHeroes = 7;
    /// Diamonds for a locked hero, by index. The third hero comes only from the daily check and the seventh only with
    /// VIP level 3: their negative entries are never a price.
    static constexpr std::array<int, kHeroes> unlockCost{0, 4250, -1, 6500, 1680, 3200, -2};
    /// The level from which each skill can be used.
    static constexpr std::array<int, 4> lvlUnlockSkill{2, 5, 10, 15};

    Asset<HeroSoulCostBase> soulCost;
    /// By hero index.
    std::vector<Asset<HeroItemBase>> arrHeroItems;

    Ref<Rect> frameSelected, checkSelected;
    /// The heads of the roster row and their faces, by hero index.
    std::vector<Ref<Rect>> headTransform;
    std::vector<Ref<Image>> imgHeads;
    std::vector<Ref<Image>> imgBgSkill, imgIconSkill;
    Ref<Image> imgViewSkill, imgAvatar, imgMaskAvatar;
    Ref<Text> txtName, txtLevel, txtHp, txtAtk, txtDef, txtAs, txtNameSkill, txtDescSkill, txtBtnUpgrade, txtSoul,
        txtDiamond;
    Ref<Image> img_icon_soul, img_btn_upgrade;
    Sprite gui_btn_lock, gui_btn_unlock, spriteSkillNormal, spriteSkillPress;
    /// Shown while the third, or the seventh, hero is still locked.
    Ref<Object> revaviNoti, dragonNoti;
    /// Where the guide points: the upgrade button, and the close button.
    Ref<Object> tfUpgradeButton, tfCloseButton;

    int _idxHero = 0, _idxSkill = 0;
    int hp = 0, atk = 0, atkMin = 0, atkMax = 0, armor = 0;
    float atkSpeed = 0.f;

    void OnClickHead(int idx);
    void OnClickSkill(int idx);
    void OnClickBtnUpgrade();
    void OnClickExit() { OnClickClose(); }

    /// Whether something in the roster can be bought, or levelled with souls; the star gate is not asked.
    bool OnNofitication() const;

    /// The hero souls of a level-up from `level`.
    int SoulCost(int level) const;
    /// Fills the numbered fields of a skill's description for hero `hero`'s skill `k` from its `args` and the
    /// hero's attack and hit points as shown.
    static std::string SkillDescription(int hero, int k, const SkillItemBase& skill, int atk, int hp);
    /// Replaces every backslash followed by n with a line break.
    static std::string newLineReplace(std::string text);

protected:
    void OnOpen() override;
    void OnSlidIn() override;
    void OnClosed() override;

private:
    void setHeroDetail(int idxHero);
    void setSkillDetail(int idxSkill);
    void setProperties();
    void setDetailBtnUpgrade();
    void UpgradeWithStar(int level);
    void UpgradeLevel();
    void UnlockSkill(HeroPrefs& hero);
    /// Buys the hero on display when it has a price and the diamonds are there.
    void BuyHero();
    void MarkSelected();
    const SkillItemBase& Skill(int hero, int k) const;
    HeroPrefs& Pref(int hero) const;
};

}  // namespace tv
