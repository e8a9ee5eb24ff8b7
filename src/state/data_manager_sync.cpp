// The save manager's side of the game server: what it sends, and when. The requests themselves go out through the
// game's web client, which is wired in here.

#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"

namespace tv {

void DataManager::UploadData(const std::string& userId) {
    const std::string account = WriteJson(GameStatic::ToUserSaveData());
    const std::string team = WriteJson(GameStatic::ToUserSavePVPData());
    Log::Write(
        fmt::format("The account ({} bytes) and the PVP snapshot ({} bytes) of user \"{}\" are not sent: the "
                    "game server's client is not wired in yet",
                    account.size(), team.size(), userId));
}

void DataManager::SetFormationTeam(const std::string& jsonData, int power, const std::string& userID,
                                   const std::string& version) {
    Log::Write(
        fmt::format("The PVP line-up of user \"{}\" (power {}, {} bytes, version {}) is not sent: the game "
                    "server's client is not wired in yet",
                    userID, power, jsonData.size(), version));
}

void DataManager::MakeBattleUser(const std::string& userID) {
    Log::Write(fmt::format("The PVP fight of user \"{}\" is not reported: the game server's client is not wired in yet",
                           userID));
}

}  // namespace tv
