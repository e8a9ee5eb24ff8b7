#pragma once

#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/render/sprite.hpp"
#include "state/data_assets.hpp"

namespace tv {

class Text;
struct SoldierPrefs;

/// One icon of the soldier roster: the soldier's face, greyed with a lock and its star price while it is locked.
class GuiIconSoldier final : public Component {
public:
    int summonID = 0;
    Ref<Object> uiLock, uiStar;
    Ref<Image> imgIcon;
    Ref<Text> txtCost;

    void OnEnable() override { setDetail(); }
    /// The lock and the tint, from the soldier's record.
    void doUnLock();
    /// The same, and the face and the star price.
    void setDetail();
};

/// The roster of the fifteen legend soldiers, three rows of five. A soldier is unlocked once the stars earned reach
/// its price, row by row from the left; an unlocked one is levelled with its own souls, or wholly with diamonds when
/// they fall short, through the star gate. Stars are compared, never spent. It slides in on game time and stores every
/// change at once.
class Dialog_Soldiers final : public StandardDialog {
public:
    static constexpr int kSoldiers = 15, kRow = 5;

    std::vector<Ref<GuiIconSoldier>> guiIconSoldier;
    std::vector<Ref<Image>> imgBorderIcons;
    Sprite spriteNormal, spriteSelected;
    Ref<Image> imgIconDetail, imgIconSoul;
    Ref<Text> txtLvl, txtHp, txtDmg, txtDef, txtSoul, txtBtnUpgrade, txtName, txtSkillDesc, txtTipDiamond;
    Ref<Object> btnUpgrade;
    /// Where the guide points to close the roster.
    Ref<Object> tfCloseButton;
    /// Where the figure of the soldier on display stands, and its size in units of UI to a unit of art.
    Ref<Rect> preview;
    float previewScale = 1.f;

    int currentIdx = 0;
    int soulCost = 0;

    void OnClickItemSoldier(int idx);
    void OnClickBtnUpgrade();
    void OnClickExit() { OnClickClose(); }

    /// Whether a soldier can be unlocked by the stars, or levelled with its souls; row order, diamonds and the star
    /// gate are not asked.
    static bool OnNofitication();
    /// The soldier's stats and texts; none while its data is not in the game yet.
    static Asset<SoldierItemBase> DataOf(int id);

protected:
    void OnOpen() override;
    void OnSlidIn() override;
    void OnClosed() override;

private:
    void setSummonDetail(int idx);
    void setProperties();
    void setDetailBtnUpgrade();
    void UpgradeWithStar(int level);
    void UpgradeLevel();
    void Unlock();
    SoldierPrefs* Pref(int idx) const;

    Asset<SoldierItemBase> soldierBase_;
};

}  // namespace tv
