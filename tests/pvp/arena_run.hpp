/*
 * Provides the shared setup for arena tests: sample players, a signed-in hub and a game server
 * answering from a table. SetUp clears state left in statics, goes to the map, installs the server
 * and then fills the table. A test can change entries in that table, enter the arena, tap through
 * its dialogs and read back the requests that were sent. The table and the request filter share
 * one way of naming an action, so a key means the same in both.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hub/hub_run.hpp"
#include "platform/device/device.hpp"
#include "platform/net/web.hpp"
#include "pvp/dialog_pvp.hpp"
#include "state/pvp_shop_lists.hpp"
#include "state/records/pvp_records.hpp"
#include "support/scripted_server.hpp"
#include "utils/loading_dialog.hpp"

namespace tv {

/// The action a request to the game server names: the first key of its query or of its form.
inline std::string ActionOf(const HttpRequest& request) {
    // A POST names its action at the start of the body, as in "ResetEnergy=&userID=u", and a GET
    // right after the question mark, as in "?GetTop&count=20". These give "ResetEnergy" and
    // "GetTop".
    std::string_view fields = request.body;
    if (request.method == HttpRequest::Method::Get) {
        const std::size_t query = request.url.find('?');
        fields = query == std::string::npos ? std::string_view() : std::string_view(request.url).substr(query + 1);
    }
    // With no = or & the whole text is the action, as for "?GetVersion". A GET without a query
    // gives an empty name. The result is copied because the view points into the request.
    return std::string(fields.substr(0, fields.find_first_of("=&")));
}

/// A player as the server keeps one, with a team of `heroes` and `soldiers` at `level`.
inline PlayerInfomation ArenaPlayer(const std::string& id, int rank, const std::string& name,
                                    const std::vector<int>& heroes = {90001},
                                    const std::vector<int>& soldiers = {61001}, int level = 5) {
    TeamFormation team;
    UserSavePVPData snapshot;
    // Each id goes into both the formation and the snapshot, so the team never names a hero the
    // saved data lacks. The soldiers below follow the same rule.
    for (const int hero : heroes) {
        team.heroFormation.emplace_back(hero);
        snapshot.HeroPrefs.push_back({static_cast<EnumID::PlayerID>(hero), 1, level, 0, 0});
    }
    for (const int soldier : soldiers) {
        team.soldierFormation.emplace_back(soldier);
        snapshot.SoldierPrefs.push_back({soldier, "", 1, 1, level, 0});
    }
    snapshot.SeedPrefs = {{0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}};
    PlayerInfomation player;
    player.id = id;
    player.rank = std::to_string(rank);
    player.idUser = id;
    player.name = name;
    player.avatar = "/Tarkvale/icon.png";
    player.country = "vn";
    // Power follows from rank, so rank 40 gives "1040". Like the other numbers in this record it
    // is kept as text.
    player.power = std::to_string(1000 + rank);
    // The snapshot and team are stored as JSON text inside the record, so writing the player out
    // as JSON escapes them a second time.
    player.infoPlayer = WriteJson(snapshot);
    player.teamFormation = WriteJson(team);
    player.rankReward = "0";
    player.isReward = "0";
    player.energy = "5";
    player.isBoss = "0";
    // The same version that the fixture's GetVersion reply reports.
    player.version = std::string(Device::Version());
    return player;
}

/// The hub of a signed-in player who has won the first twenty stages, over a game server that answers each arena
/// action from `replies` (by action key) and every other request with a 404.
class ArenaRun : public HubRun {
protected:
    explicit ArenaRun(Vec2 screen = {1280.f, 720.f}) : HubRun(screen) {}

    void SetUp() override {
        // These are statics and outlive a single test, so they are emptied before the map opens;
        // otherwise one test's player, enemy or shop list would show up in the next.
        Dialog_PVP::_playerInfoPVP.reset();
        Dialog_PVP::_enemyInfoPVP.reset();
        Dialog_PVP::_myTeamFormation.reset();
        Dialog_PVP::_enemyTeamFormation.reset();
        Dialog_PVP::_enemyInfo.reset();
        Dialog_PVP::_pvpHistory.reset();
        PVPShopLists::arrItemShop.clear();
        PVPShopLists::arrPriceItemShop.clear();
        PVPShopLists::arrOutOf.clear();
        GoToMap();
        server_ = &ScriptedServer::Install(world_);
        // The table is searched on each request, so a test may change or erase an entry after
        // SetUp and the next request sees it.
        server_->answer = [this](const HttpRequest& request) {
            const auto reply = replies.find(ActionOf(request));
            return reply == replies.end() ? Refused(404) : reply->second;
        };
        for (std::size_t i = 0; i < 20 && i < GameStatic::StagePrefs.size(); ++i) GameStatic::StagePrefs[i].level = 3;
        SocialLoginController::SetLoginKind(SocialLoginController::kSignInButton);
        // The same id that is given to the player built below.
        SocialLoginController::_myFile = "player-1";
        me = ArenaPlayer("player-1", 40, "Me");
        replies["GetVersion"] = Ok(R"({"IOSVersion":"","AndroidVersion":")" + std::string(Device::Version()) +
                                   R"(","isOpen":1,"Message":"Closed for the night"})");
        // This is text made from the player now. A test that later changes me must write this
        // entry again for the server to send the change.
        replies["GetUserPVP"] = Ok(WriteJson(me));
        replies["GetCompetitor"] = Ok("[" + WriteJson(ArenaPlayer("bot_1", 12, "Grim", {90002, 90003})) + "," +
                                      WriteJson(ArenaPlayer("bot_2", 9, "Ash")) + "]");
        replies["HistoryUser"] = Ok(R"({"PVPHistory":[]})");
        replies["GetTop"] = Ok(R"({"topRank":[]})");
        replies["ResetEnergy"] = Ok("1");
        replies["MakeBattle"] = Ok("1");
    }

    /// Taps the arena button and lets every request come back.
    void EnterArena() {
        TapNamed("arena");
        Run(0.5f);
    }
    /// Requests of one action, in order.
    std::vector<HttpRequest> Sent(const std::string& action) const {
        std::vector<HttpRequest> sent;
        // Copies are returned, so the list stays valid while more requests are recorded.
        for (const HttpRequest& request : server_->got) {
            if (ActionOf(request) == action) sent.push_back(request);
        }
        return sent;
    }
    static int SpinnersUp() {
        int up = 0;
        // Spinners that exist but are not live are not counted.
        for (const Ref<LoadingDialog>& spinner : FindAll<LoadingDialog>()) up += spinner->IsLive() ? 1 : 0;
        return up;
    }
    /// Taps the object at `path` below the dialog object `dialog`.
    void TapIn(const std::string& dialog, const std::string& path) {
        const Ref<Object> top = FindNamed(dialog);
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(top) << dialog << " is not open";
        const Ref<Object> target = top->Child(path);
        ASSERT_TRUE(target && target->IsActive()) << dialog << "/" << path;
        TapObject(target);
    }
    void TapObject(const Ref<Object>& target) {
        ASSERT_TRUE(target && target->IsActive());
        // Layout is brought up to date before the centre is read, so the tap lands where the
        // object now is.
        LayOutUi();
        Tap(target->Get<Rect>()->ScreenCenter());
        Run(0.5f);
    }
    bool IsOpen(const std::string& dialog) {
        const Ref<Object> object = FindNamed(dialog);
        // A dialog that exists but is inactive counts as closed, just like one that is not found.
        return object && object->IsActive();
    }

    std::map<std::string, HttpReply> replies;
    PlayerInfomation me;
    // Null until SetUp has run. The fixture only points at the server and does not delete it.
    ScriptedServer* server_ = nullptr;
};

}  // namespace tv
