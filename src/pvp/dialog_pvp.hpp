#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/routine.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class Dialog_PVP;
class Image;
class Text;

/// One player's card in the lobby: the player's own, or an opponent's that opens the opponent dialog.
class InforPlayerPVP final : public Component {
public:
    Ref<Image> _avatar;
    Ref<Text> _txtName, _txtRank;
    /// The power line; a card may have none.
    Ref<Text> _txtLevel;
    Ref<Dialog_PVP> _dialogPVP;

    /// The record the card shows.
    const std::shared_ptr<const PlayerInfomation>& Record() const { return _playerPVPInfo; }

    void OnCreate() override;
    /// Shows the record; the face stays the stand-in until the player's own picture comes.
    void SettingInfoPlayer(std::shared_ptr<const PlayerInfomation> record);
    /// Opens the opponent dialog while fights are left; nothing otherwise.
    void ClickChoiceOpponent();

private:
    std::shared_ptr<const PlayerInfomation> _playerPVPInfo;
    Sprite standIn_;
};

/// The arena's lobby on the hub. Each showing loads, one after another, the opponents offered, the player's own
/// record and the player's history, and shows the player's card, a card per opponent, the fights left and the PVP
/// coins. From here the player opens an opponent, the team, the history, the top list and the shop, or buys five
/// fights for 50 diamonds. A reply that cannot be read whole changes nothing.
///
/// It also owns the arena state: the records that the arena's dialogs and the PVP battle hand to each other. Each
/// holds nothing until first written, lives for the whole run, across scene changes, and is replaced, never changed
/// in place, on every write.
class Dialog_PVP final : public StandardDialog {
public:
    static inline std::shared_ptr<const PlayerInfomation> _playerInfoPVP;
    static inline std::shared_ptr<const PlayerInfomation> _enemyInfoPVP;
    static inline std::shared_ptr<const TeamFormation> _myTeamFormation;
    static inline std::shared_ptr<const TeamFormation> _enemyTeamFormation;
    static inline std::shared_ptr<const UserSavePVPData> _enemyInfo;
    static inline std::shared_ptr<const PlayerHistory> _pvpHistory;

    /// Diamonds for a refill of the fights.
    static constexpr int kRefillCost = 50;
    static constexpr int kFights = 5;

    std::vector<Ref<InforPlayerPVP>> infoOpponent;
    Ref<InforPlayerPVP> infoPlayer;
    Ref<Object> _dialogInfoOpponent, _dialogInfoPlayer, _dialogPVPHistory, _dialogPVPRank, _dialogPVPShop;
    /// Shown once the player's record has come.
    Ref<Object> btnTeamSetting;
    Template _dialogLoading;
    Ref<Text> _txtEnergy, _txtHorno;

    void ShowPlayerInfo();
    void ShowHistoryDialog();
    void ShowTopRank();
    void ShowShopPVP();
    void ResetEnergyUser();
    void OnClickClose() override;
    /// From an opponent's card.
    void ShowOpponentInfo(std::shared_ptr<const PlayerInfomation> record);

    /// While a refill is on its way.
    bool IsRefilling() const { return refilling_; }

protected:
    void OnOpen() override;

private:
    Routine GetDataPVP();
    Routine GetCompetitorInRank(std::string userID, int refresh);
    Routine GetPlayerPVPInfor(std::string userID);
    Routine GetPlayerPVPHistory(std::string userID);
    Routine ResetEnergy(std::string userID);
    /// Switches this dialog off and `next` on; the not-yet toast when there is no `next`.
    void HandTo(const Ref<Object>& next);
    void ShowEnergy();

    bool refilling_ = false;
};

}  // namespace tv
