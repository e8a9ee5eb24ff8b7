#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/animation/tween.hpp"
#include "platform/render/sprite.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class DialogHeroSelectPVPController;
class DialogSoldierSelectPVPController;
class DialogPlayerTeamInfo;
class Image;
class Text;

/// A hero's tile in the hero picker. A hero the player has not opened is greyed and cannot be chosen.
class HeroPVPSelect final : public Component {
public:
    Ref<Image> avatar;
    Ref<Object> selectFrame, lockMark;
    Ref<Text> _levelTxt;
    bool isSelected = false, isLocked = false;
    int idHero = 0;
    Ref<DialogHeroSelectPVPController> _dialogController;

    void SetUp();
    /// A tap: chooses or unchooses the hero, keeping one to three chosen.
    void SelectHero();
    void Deselect();
};

/// A soldier's tile in the soldier picker, with what it costs against the budget.
class SoldierPVPSelect final : public Component {
public:
    Ref<Image> avatar;
    Ref<Object> selectFrame, lockMark;
    Ref<Text> _levelTxt, _costTxt;
    bool isSelected = false, isLocked = false;
    int idSoldier = 0;
    int cost = 0;
    Ref<DialogSoldierSelectPVPController> _dialogController;
    int maxCoin = 3000;

    void SetUp();
    /// A tap: chooses or unchooses the soldier, or flashes the cost when it would go over the budget.
    void SelectSoldier();
    void Deselect();
};

/// Chooses the team's one to three heroes. At its first showing it marks the heroes of the server's team that the
/// player has open; later showings keep the choice as it was left. Closing hands the choice, in the order chosen, to
/// the team editor.
class DialogHeroSelectPVPController final : public StandardDialog {
public:
    static constexpr std::size_t kMostHeroes = 3;

    std::shared_ptr<const TeamFormation> _team;
    std::vector<Ref<HeroPVPSelect>> listHeroes;
    std::vector<Ref<HeroPVPSelect>> listHeroesSelected;
    Ref<DialogPlayerTeamInfo> _dialogPlayTeam;

    void OnClickClose() override;

protected:
    void OnOpen() override;

private:
    bool shown_ = false;
};

/// Chooses the team's soldiers, whose costs together stay within 3000.
class DialogSoldierSelectPVPController final : public StandardDialog {
public:
    std::shared_ptr<const TeamFormation> _team;
    std::vector<Ref<SoldierPVPSelect>> listSoldier;
    std::vector<Ref<SoldierPVPSelect>> listSoldierSelected;
    Ref<Text> txt_cost;
    std::optional<Tween> outOfCost;
    int costSoldier = 0;
    Ref<DialogPlayerTeamInfo> _dialogPlayTeam;

    void Update() override;
    void OnClickClose() override;
    /// Four quick fades of the cost, ending opaque white; a flash still running finishes at once first.
    void FlashCost();

protected:
    void OnOpen() override;

private:
    bool shown_ = false;
};

}  // namespace tv
