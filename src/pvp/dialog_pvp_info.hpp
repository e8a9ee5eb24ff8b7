#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/sprite.hpp"
#include "state/data_assets.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class Image;
class Text;

/// An opponent before the fight: flag, face, name, team with the opponent's own levels, and the team's power. Its
/// fight button tells the server that a fight begins and goes into the arena battle; its close button goes back to
/// the lobby.
class Dialog_PVPInfo final : public StandardDialog {
public:
    Template _heroInfo, _soldierInfo;
    Ref<Object> _heroListPos, _soldierListPos;
    /// The opponent's snapshot and team, as this dialog last opened.
    static inline std::shared_ptr<const UserSavePVPData> pvpDataUser;
    static inline std::shared_ptr<const TeamFormation> teamFormation;
    Ref<Object> _dialogPVP;
    Ref<Image> _avatar, _flag;
    /// What the two pictures show until the opponent's own have come.
    Sprite defaultAvatar, defaultFlag;
    Ref<Text> _nameOpponent, _powerOpponent;
    std::string nameFlag;
    std::vector<Asset<HeroItemBase>> datableHeroes;
    std::vector<Asset<SoldierItemBase>> datableSoldieres;

    /// Fills the dialog for an opponent and writes the opponent into the arena state. False, writing nothing, when
    /// the opponent's snapshot or team cannot be read whole.
    bool MakeContentDialog(const std::shared_ptr<const PlayerInfomation>& record);
    void StartBattlePVP();
    void OnClickClose() override;

private:
    void GetFlag(const std::string& country);
    void SetPower();
};

}  // namespace tv
