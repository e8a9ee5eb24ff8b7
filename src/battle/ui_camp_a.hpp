#pragma once

#include <vector>

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Animator;
class BtnSummon;
class Button;
class GameManager;
class Image;
class Text;
struct EventParam;

/// The castle upgrade panel: it opens and closes with its clips (taps are dropped while one plays), and its hot key
/// shows at the screen's edge when an upgrade can be paid for and the castle is out of view. At castle level 5 there
/// is nothing left to build and the panel does not open.
class UICampA final : public Component {
public:
    static constexpr int kTopLevel = 5;

    Ref<Button> btnUIHotkey;
    Ref<Object> hotkeyCampA;
    Ref<Object> root;
    Ref<Animator> animator;
    std::vector<int> arrCost;  ///< Gold to upgrade from each level 0..4.
    bool isAnimRunning = false;
    Ref<Object> cameraTransform;
    Ref<GameManager> gm;
    /// The panel's line "Level 2 → 3", written as it opens.
    Ref<Text> txtLevel;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OpenUI(const EventParam& param);
    void CloseUI(const EventParam& param);
    void OnGoldChange(const EventParam& param);
    void OnClickHotKey() { Toggle(); }
    void onClickHotKey();
    void OnAnimStart() { isAnimRunning = true; }
    void OnAnimEnd() { isAnimRunning = false; }
    void HideRoot();

    bool IsShown() const;

private:
    void Toggle();
    void Open();
    void Close();
    /// The hot key's rule, after every change of gold.
    bool HotkeyWanted() const;
};

/// One army's button in the castle panel: pays for the next castle level and opens the next summon slot with this
/// army's soldier of that tier. Its use is worked out each time the panel shows it; an upgrade locks every button of
/// the panel until then, so a quick second tap cannot pass its checks twice.
class BtnUnlockSummon final : public Component {
public:
    Ref<Object> lockObject, unlockObject;
    Ref<Image> icon;
    Ref<Text> txtCost;
    std::vector<Sprite> icons;                 ///< This army's soldier of each level.
    std::vector<int> arrSummonID;              ///< This army's soldier for each castle level 0..4.
    std::vector<Ref<BtnSummon>> arrBtnSummon;  ///< The summon slot each castle level opens.
    std::vector<int> arrCost;
    int summonType = 1;  ///< The army's number, sent with the upgrade.
    Ref<GameManager> gm;
    Color color{1.f, 1.f, 1.f, 1.f};

    bool CanPress() const { return _canPress; }

    void OnEnable() override;
    void OnDisable() override;

    void InitView();
    void Active();
    void UnActive();
    void OnGoldValue(const EventParam& param);
    void OnCickUnlockSummon(int summonNational);
    void onClickUnlockSummon0();

private:
    void Upgrade(int summonNational, bool counted);
    /// The castle level, if it has a price and a soldier here.
    bool LevelKnown(int level) const;

    bool _canPress = false;
};

}  // namespace tv
