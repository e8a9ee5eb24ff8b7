/*
 * Loads the arena state from the server and switches between the arena's dialogs. Each opening
 * runs three requests in turn: the opponents fill their cards, the player's record sets the own
 * card, team and fights left, and the history is stored for others to read. A click on an
 * opponent's card goes up to ShowOpponentInfo(), which leaves the lobby only if Dialog_PVPInfo can
 * read the record. A refill is a routine of its own that ends by starting the same load again.
 * Fights, coins and diamonds are kept in GameStatic and the records in static pointers, so they
 * outlast the dialog.
 */
#include "pvp/dialog_pvp.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/arena_screen.hpp"
#include "pvp/dialog_pvp_info.hpp"
#include "state/arena_requests.hpp"
#include "state/game_static.hpp"
#include "state/social_login_controller.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(InforPlayerPVP, Component, _avatar, _txtName, _txtRank, _txtLevel, _dialogPVP, ClickChoiceOpponent)
TV_COMPONENT(Dialog_PVP, StandardDialog, infoOpponent, infoPlayer, _dialogInfoOpponent, _dialogInfoPlayer,
             _dialogPVPHistory, _dialogPVPRank, _dialogPVPShop, btnTeamSetting, _dialogLoading, _txtEnergy, _txtHorno,
             ShowPlayerInfo, ShowHistoryDialog, ShowTopRank, ShowShopPVP, ResetEnergyUser, OnClickClose)

namespace {

// Written to the log alone, when the server answers "0"; the player is not shown it.
constexpr const char* kNoUser = "Khong ton tai user tai rank do - Thong bao cho nguoi choi";

/// A player record whose parts the lobby reads, all read: the team and the fights left.
struct ReadPlayer {
    TeamFormation team;
    int energy = 0;
};

// Gives both parts or nothing, with the reason in `why`, so the caller can finish all the checks
// before it replaces any state.
std::optional<ReadPlayer> ReadWhole(const PlayerInfomation& record, std::string* why) {
    std::optional<TeamFormation> team = TryReadJson<TeamFormation>(record.teamFormation, why);
    if (!team) return std::nullopt;
    const std::optional<int> energy = ArenaServer::ReadDecimal(record.energy);
    if (!energy) {
        if (why) *why = "energy: not a decimal number";
        return std::nullopt;
    }
    return ReadPlayer{std::move(*team), *energy};
}

}  // namespace

void InforPlayerPVP::OnCreate() {
    // Taken at creation, before any player's picture has replaced the sprite the card came with.
    if (_avatar) standIn_ = _avatar->sprite;
}

void InforPlayerPVP::SettingInfoPlayer(std::shared_ptr<const PlayerInfomation> record) {
    if (!record) return;
    // Another player's face never stands in for this one's while it comes, or if it fails.
    if (_avatar && (!_playerPVPInfo || _playerPVPInfo->avatar != record->avatar)) _avatar->sprite = standIn_;
    // Replaced only after the comparison above, which needs the old record: the same avatar keeps
    // its picture through a reload.
    _playerPVPInfo = std::move(record);
    ShowPlain(_txtName, _playerPVPInfo->name);
    ShowPlain(_txtRank, _playerPVPInfo->rank);
    if (Text* power = _txtLevel.get()) {
        // The number alone comes from the server; the words around it are the game's own.
        const std::optional<int> value = ArenaServer::ReadDecimal(_playerPVPInfo->power);
        power->richText = true;
        // A power that is not a decimal number shows as "?" and does not keep the rest of the card
        // from being filled.
        power->text = texts().Format("pvp.power", value ? std::to_string(*value) : std::string("?"));
    }
    if (!_playerPVPInfo->avatar.empty()) ArenaPictures::LoadAvatar(object(), _avatar, _playerPVPInfo->avatar);
}

void InforPlayerPVP::ClickChoiceOpponent() {
    if (GameStatic::PVPEnergy <= 0) {
        Log::Write("Thong bao het nang luong roi");
        return;
    }
    // A card that was given no lobby finds it among its parents on the first such click and keeps
    // it.
    if (!_dialogPVP) _dialogPVP = object().GetInParents<Dialog_PVP>();
    if (Dialog_PVP* lobby = _dialogPVP.get(); lobby && _playerPVPInfo) lobby->ShowOpponentInfo(_playerPVPInfo);
}

void Dialog_PVP::OnOpen() {
    // A refill routine that did not reach its end would leave the flag up and block every later
    // refill.
    refilling_ = false;
    // Shows the last known numbers at once; the load corrects the fights when the player's record
    // arrives.
    ShowEnergy();
    StartRoutine(GetDataPVP());
}

void Dialog_PVP::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    CloseDialog();
}

void Dialog_PVP::HandTo(const Ref<Object>& next) {
    if (!next) {
        Utils::ShowToast(texts().Get("map.not-yet"), 480, 50);
        return;
    }
    next->SetActive(true);
    object().SetActive(false);
}

void Dialog_PVP::ShowPlayerInfo() {
    SoundManager::Play("ButtonClickSFX");
    // The team dialog is filled from this record, so the click does nothing until it has come.
    if (_playerInfoPVP) HandTo(_dialogInfoPlayer);
}

void Dialog_PVP::ShowHistoryDialog() {
    SoundManager::Play("ButtonClickSFX");
    HandTo(_dialogPVPHistory);
}

void Dialog_PVP::ShowTopRank() {
    SoundManager::Play("ButtonClickSFX");
    HandTo(_dialogPVPRank);
}

void Dialog_PVP::ShowShopPVP() {
    SoundManager::Play("ButtonClickSFX");
    HandTo(_dialogPVPShop);
}

void Dialog_PVP::ShowOpponentInfo(std::shared_ptr<const PlayerInfomation> record) {
    SoundManager::Play("ButtonClickSFX");
    if (!_dialogInfoOpponent || !record) return;
    const Ref<Dialog_PVPInfo> info = _dialogInfoOpponent->Get<Dialog_PVPInfo>();
    if (!info) return;
    // The lobby is switched off last, after the opponent's dialog has been filled, so a record
    // that cannot be read leaves the player in the lobby.
    _dialogInfoOpponent->SetActive(true);
    if (!info->MakeContentDialog(record)) {
        // An opponent whose team cannot be read is not offered.
        _dialogInfoOpponent->SetActive(false);
        return;
    }
    object().SetActive(false);
}

void Dialog_PVP::ResetEnergyUser() {
    SoundManager::Play("ButtonClickSFX");
    if (refilling_ || !_playerInfoPVP) return;
    // Only a check that the price can be met; the diamonds are taken in ResetEnergy() once the
    // server has agreed.
    if (GameStatic::Diamond() < kRefillCost) {
        Log::Write("Thong bao thieu tien");
        return;
    }
    StartRoutine(ResetEnergy(_playerInfoPVP->idUser));
}

void Dialog_PVP::ShowEnergy() {
    if (Text* energy = _txtEnergy.get()) energy->text = texts().Format("pvp.energy", GameStatic::PVPEnergy, kFights);
    if (Text* coins = _txtHorno.get()) coins->text = std::to_string(GameStatic::PVPCoin);
}

Routine Dialog_PVP::GetDataPVP() {
    // A local of the routine, so it lasts across all three waits.
    SpinnerCopy spinner(_dialogLoading);
    const std::string userID = SocialLoginController::_myFile;
    co_await GetCompetitorInRank(userID, GameStatic::refreshPVP);
    co_await GetPlayerPVPInfor(userID);
    co_await GetPlayerPVPHistory(userID);
}

// The id is taken by value, as in the routines below: a coroutine's frame keeps its own copy
// across co_await, where a reference could outlive its string.
Routine Dialog_PVP::GetCompetitorInRank(std::string userID, int refresh) {
    const ArenaCall<std::vector<PlayerInfomation>> call = ArenaServer::GetCompetitor(userID, refresh);
    co_await Await(call);
    const ArenaReply<std::vector<PlayerInfomation>> reply = call.Reply();
    // The order matters: once failure, "0" and "2" are ruled out, the last branch reads the record
    // without testing it.
    if (reply.Failed()) {
        Log::Write("The opponents could not be read: " + reply.error);
    } else if (reply.Is("0")) {
        Log::Write(std::string(kNoUser) + userID);
    } else if (reply.Is("2")) {
        Log::Write("Ban la nguoi dung dau");
    } else {
        // StartBattlePVP() sets the request for new opponents to 1. It is dropped only when a list
        // has come, so after a failed load the next opening asks again.
        if (refresh == 1) GameStatic::refreshPVP = 0;
        // One card per opponent; those the lobby has no card for are not offered.
        const std::size_t shown = std::min(reply.record->size(), infoOpponent.size());
        for (std::size_t i = 0; i < shown; ++i) {
            // Card i takes record i; an unset slot is passed over together with its record.
            if (InforPlayerPVP* card = infoOpponent[i].get()) {
                card->object().SetActive(true);
                // Each card gets a copy of its own, which the opponent's dialog can go on sharing
                // after the reply is gone.
                card->SettingInfoPlayer(std::make_shared<const PlayerInfomation>((*reply.record)[i]));
            }
        }
    }
}

Routine Dialog_PVP::GetPlayerPVPInfor(std::string userID) {
    const ArenaCall<PlayerInfomation> call = ArenaServer::GetUserPVP(userID);
    co_await Await(call);
    const ArenaReply<PlayerInfomation> reply = call.Reply();
    std::string why;
    std::optional<ReadPlayer> read;
    // Read in full before anything is stored, so a bad team or energy leaves the earlier record,
    // team and fights in place.
    if (reply.record) read = ReadWhole(*reply.record, &why);
    if (reply.Is("0")) {
        Log::Write(kNoUser);
    } else if (reply.Failed() || !read) {
        Log::Write("The player's arena record could not be read: " + (reply.Failed() ? reply.error : why));
    } else {
        _playerInfoPVP = std::make_shared<const PlayerInfomation>(std::move(*reply.record));
        _myTeamFormation = std::make_shared<const TeamFormation>(std::move(read->team));
        if (InforPlayerPVP* card = infoPlayer.get()) card->SettingInfoPlayer(_playerInfoPVP);
        GameStatic::PVPEnergy = read->energy;
        ShowEnergy();
        // The team can be opened from here on, as its record is now there.
        if (btnTeamSetting) btnTeamSetting->SetActive(true);
    }
}

Routine Dialog_PVP::GetPlayerPVPHistory(std::string userID) {
    const ArenaCall<PlayerHistory> call = ArenaServer::HistoryUser(userID);
    co_await Await(call);
    const ArenaReply<PlayerHistory> reply = call.Reply();
    if (reply.Failed()) {
        Log::Write("The arena history could not be read: " + reply.error);
    } else if (reply.Is("0")) {
        Log::Write(kNoUser);
    } else if (reply.record) {
        // Only stored; nothing in the lobby draws it.
        _pvpHistory = std::make_shared<const PlayerHistory>(std::move(*reply.record));
    }
}

Routine Dialog_PVP::ResetEnergy(std::string userID) {
    // Stops a second tap from paying twice while this request is out.
    refilling_ = true;
    {
        // The inner block ends this spinner before GetDataPVP() makes its own.
        SpinnerCopy spinner(_dialogLoading);
        const ArenaCall<ArenaStatus> call = ArenaServer::ResetEnergy(userID);
        co_await Await(call);
        const ArenaReply<ArenaStatus> reply = call.Reply();
        if (reply.Is("0")) {
            Log::Write("Khong ton tai user de reset");
        } else if (reply.Is("1")) {
            // The balance may have changed since the check before the request, so it stops at
            // zero: 70 leaves 20, while 30 leaves 0 and not -20. Any answer but "1" costs nothing.
            GameStatic::SetDiamond(std::max(0, GameStatic::Diamond() - kRefillCost));
            GameStatic::PVPEnergy = kFights;
            ShowEnergy();
            Log::Write("Reset thanh cong");
        }
    }
    refilling_ = false;
    // Runs whatever the answer was, so that the server's own count of fights replaces the one set
    // here.
    StartRoutine(GetDataPVP());
}

}  // namespace tv
