// `arena`: an arena fight between two teams written out by hand, for looking at the fight and its balance.

#include <sstream>
#include <stdexcept>

#include "lab.hpp"
#include "lab_game.hpp"
#include "platform/scene/object.hpp"
#include "pvp/dialog_pvp.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"

namespace tv::lab {
namespace {

constexpr int kFirstHero = 90001, kLastHero = 90007;

/// `90001,61001,63002`: heroes and soldiers in their order, the heroes first.
TeamFormation ReadTeam(const std::string& list) {
    TeamFormation team;
    std::istringstream ids(list);
    for (std::string id; std::getline(ids, id, ',');) {
        // A number outside kFirstHero to kLastHero, both included, counts as a soldier:
        // `90001,61001,63002` gives one hero and two soldiers. An item without digits makes stoi
        // throw.
        const int number = std::stoi(id);
        if (number >= kFirstHero && number <= kLastHero) {
            team.heroFormation.emplace_back(number);
        } else {
            team.soldierFormation.emplace_back(number);
        }
    }
    return team;
}

PlayerInfomation Player(std::string idUser, std::string name, std::string country, std::string rank) {
    PlayerInfomation player;
    player.idUser = std::move(idUser);
    player.name = std::move(name);
    player.country = std::move(country);
    player.rank = std::move(rank);
    player.power = "0";
    return player;
}

}  // namespace

void OpenArena(LabGame& game, std::istream& words) {
    std::string ours, versus, theirs;
    int level = 30;
    // Fewer than three words, or another word in the middle, ends here before a record is changed.
    if (!(words >> ours >> versus >> theirs) || versus != "vs") {
        throw std::runtime_error("arena takes TEAM vs TEAM [LEVEL]: 90001,61001 vs 90004,62002 30");
    }
    // The level is optional: with no word left, the read fails before it touches `level`, which
    // stays at 30.
    words >> level;
    // Both teams stand at one level: the player's own records and the opponent's upload alike, all open.
    for (HeroPrefs& hero : GameStatic::HeroPrefs) hero.m_unlock = 1, hero.m_level = level;
    for (SoldierPrefs& soldier : GameStatic::SoldierPrefs) soldier.m_unlock = 1, soldier.m_level = level;
    // Made after the two loops, so that the opponent's records carry the same level and unlocks as
    // the player's.
    UserSavePVPData upload = GameStatic::ToUserSavePVPData();
    Dialog_PVP::_enemyInfo = std::make_shared<const UserSavePVPData>(std::move(upload));
    PlayerInfomation player = Player("lab", "Tarkvale Blue", "vn", "12");
    // Our team is read twice from the same words, as JSON inside the profile here and as a
    // TeamFormation below, so the two agree.
    player.teamFormation = WriteJson(ReadTeam(ours));
    Dialog_PVP::_playerInfoPVP = std::make_shared<const PlayerInfomation>(std::move(player));
    Dialog_PVP::_enemyInfoPVP = std::make_shared<const PlayerInfomation>(Player("bot_lab", "Redmoor Host", "gb", "8"));
    Dialog_PVP::_myTeamFormation = std::make_shared<const TeamFormation>(ReadTeam(ours));
    Dialog_PVP::_enemyTeamFormation = std::make_shared<const TeamFormation>(ReadTeam(theirs));
    // Comes after the statics of Dialog_PVP are filled, so that the scene starts with both teams
    // in place.
    game.world().LoadScene("PVPMode");
    game.Run(1);
}

void ShowHidden(LabGame& game, const std::string& name) {
    const Ref<Object> hidden = SceneRoot().Descendant(name);
    // An unknown name throws before anything is switched on.
    if (!hidden) throw std::runtime_error("nothing is named '" + name + "'");
    hidden->SetActive(true);
    game.Run(1);
}

}  // namespace tv::lab
