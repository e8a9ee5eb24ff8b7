#pragma once

#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class Image;
class Text;

/// One unit of a team in a history row: its icon and level.
class SoldierTeam final : public Component {
public:
    Ref<Image> avatar;
    Ref<Text> level;
    /// The 22 arena unit icons, in their order.
    std::vector<Sprite> arrIcon;

    void SetupTeam(const std::string& idSoldier, int level);
};

/// One fight of the player's history: the attacker on the left, the defender on the right, each with face, name,
/// rank and team, and whether the player won.
class PVPHistoryItem final : public Component {
public:
    Ref<Image> avatarMyTeam, avatarOpponentTeam;
    Ref<Text> _nameMyTeam, _nameOpponentTeam, _myRank, _opponentRank;
    Ref<Image> statusBattle;
    Ref<Object> _myHeroesTransform, _mySoldierTransform, _opponentHeroTransform, _opponentSoldierTransform;
    Template heroItem, soldierItem;
    Sprite winSprite, loseSprite;

    void SetUpDialog(const PVPHistory& history);

private:
    void PlaceTeam(const PVPFormationHistory& team, const Ref<Object>& heroes, const Ref<Object>& soldiers);
};

/// The player's recent fights, newest first, as the lobby last fetched them; built at its first showing.
class HistoryPVPDialog final : public StandardDialog {
public:
    Template _pvpHistoryBattle;
    Ref<Object> _contentTransform;
    Ref<Object> _pvpDialog;
    /// Shown while the list is empty.
    Ref<Object> emptyNote;

    void OnClickClose() override;

protected:
    void OnOpen() override;

private:
    bool built_ = false;
};

}  // namespace tv
