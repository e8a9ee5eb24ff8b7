#pragma once

#include <memory>
#include <vector>

#include "battle/game_manager.hpp"
#include "battle/pvp_controller.hpp"
#include "pvp/dialog_pvp.hpp"
#include "state/game_static.hpp"
#include "support/scripted_server.hpp"
#include "support/world_test.hpp"

namespace tv {

/// The arena's fight scene as the lobby opens it, over a scripted server: `Open` writes the arena state from the two
/// teams and opens the scene.
class ArenaFightTest : public WorldTest {
protected:
    ArenaFightTest() { GameStatic::Reset(); }
    void TearDown() override {
        WorldTest::TearDown();
        GameStatic::Reset();
        Dialog_PVP::_playerInfoPVP = Dialog_PVP::_enemyInfoPVP = nullptr;
        Dialog_PVP::_myTeamFormation = Dialog_PVP::_enemyTeamFormation = nullptr;
        Dialog_PVP::_enemyInfo = nullptr;
    }

    static PlayerInfomation Player(std::string id, std::string rank, std::string name) {
        PlayerInfomation player;
        player.idUser = std::move(id);
        player.rank = std::move(rank);
        player.name = std::move(name);
        player.avatar = "graph.example/0123456789abcdef/picture?type=normal";
        player.country = "vn";
        player.power = "4321";
        return player;
    }

    void Open(TeamFormation mine, TeamFormation theirs, UserSavePVPData upload) {
        Dialog_PVP::_playerInfoPVP = std::make_shared<const PlayerInfomation>(me);
        Dialog_PVP::_enemyInfoPVP = std::make_shared<const PlayerInfomation>(rival);
        Dialog_PVP::_myTeamFormation = std::make_shared<const TeamFormation>(std::move(mine));
        Dialog_PVP::_enemyTeamFormation = std::make_shared<const TeamFormation>(std::move(theirs));
        Dialog_PVP::_enemyInfo = std::make_shared<const UserSavePVPData>(std::move(upload));
        world_.LoadSceneNow("PVPMode");
        Step(2);
        arena = Find<PVPController>();
        ASSERT_TRUE(arena);
    }

    /// What the server got but the banners' picture fetches: the arena's actions, in order.
    std::vector<HttpRequest> Posts() const {
        std::vector<HttpRequest> posts;
        for (const HttpRequest& request : server.got) {
            if (request.method == HttpRequest::Method::Post) posts.push_back(request);
        }
        return posts;
    }

    ScriptedServer& server = ScriptedServer::Install(world_);
    /// The two players that `Open` sets against each other.
    PlayerInfomation me = Player("me", "120", "Ada & Co"), rival = Player("bot_7", "80", "<b>Rival</b>");
    Ref<PVPController> arena;
};

}  // namespace tv
