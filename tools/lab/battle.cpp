// `battle`: one battle of a stage at the levels a player has there, played by taps as a person would play it.

#include <cstdint>
#include <stdexcept>

#include "auto_player.hpp"
#include "battle/game_manager.hpp"
#include "campaign_save.hpp"
#include "lab.hpp"
#include "mission_play.hpp"
#include "state/game_static.hpp"
#include "unit_probe.hpp"

namespace tv::lab {
namespace {

/// The longest battle, in seconds of game time; a battle that lasts longer counts as lost.
constexpr double kLongestBattle = 20 * 60.0;
/// The condition kind that asks for enemy towers to fall.
constexpr int kTowerMission = 6;
/// The condition kind that asks for gold in hand.
constexpr int kGoldMission = 7;

}  // namespace

Json Battle(const Options& options, const BattleOptions& battle) {
    const int heroIndex = battle.hero - EnumID::kFirstHero;
    if (heroIndex < 0 || heroIndex >= EnumID::kHeroCount) throw std::runtime_error("--hero takes 90001 to 90007");
    LabGame game(options);
    if (!game.world().content().Has("npc/player/" + std::to_string(battle.hero))) {
        throw std::runtime_error("hero " + std::to_string(battle.hero) + " has no template");
    }
    if (!game.world().content().Has("data/stages/" + std::to_string(battle.stage))) {
        throw std::runtime_error("stage " + std::to_string(battle.stage) + " is not made yet");
    }
    if (battle.drawn) game.DrawEveryFrame();

    PrepareCampaignSave(battle.stage, battle.mode, heroIndex);
    game.world().LoadSceneNow("game");
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) throw std::runtime_error("the battle scene has no manager");
    // A condition of the lab's own stands in the first mission stage's packages, unless another stage is named.
    if (battle.missions > 0 || !battle.condition.empty()) {
        manager->missionStage = battle.missions > 0 ? battle.missions - 1 : Missions::kFirstStage;
    }
    if (!battle.condition.empty()) PutCondition(*manager, manager->missionStage, battle.condition);
    game.Run(1);
    StartMissions(game, *manager);

    std::int64_t frames = 0;
    if (battle.idle) {
        for (; GameStatic::IsWinOrLose() == -1 && frames < kLongestBattle * 60; ++frames) game.Run(1);
    } else {
        AutoPlayer player(game, *manager);
        // A mission is played as a person plays it: with the hero's skills, and at the towers when towers must fall.
        player.useSkills = battle.mode >= 2;
        for (const BaseMissionType* condition : manager->PlayedPackage()) {
            if (condition->Type() == kTowerMission) player.huntTowers = true;
            if (condition->Type() == kGoldMission) player.saveGoldFor = condition;
        }
        frames = player.PlayOut(kLongestBattle);
    }
    // "won" is the result as it stands once a won mission battle has been judged; "castle" tells that the enemy
    // castle fell, whatever the judging made of it.
    return {{"won", GameStatic::IsWinOrLose() == 1},
            {"castle", GameStatic::CurrentHpCampB <= 0.f},
            {"missions", MissionResults(*manager)},
            {"seconds", static_cast<double>(frames) / 60.0},
            {"kills", GameStatic::TrackingEnemiesDestroyed},
            {"checksum", BattleChecksum(*manager)},
            // Who dealt the kills and how many enemy towers fell: what the counting conditions read.
            {"killsBy",
             {{"hero", GameStatic::TrackingEnemiesDestroyedByHero},
              {"soldiers", GameStatic::TrackingEnemiesDestroyedBySoldier},
              {"towers", GameStatic::TrackingEnemiesDestroyedByTower}}},
            {"towersDestroyed", GameStatic::TrackingTowerDestroyed}};
}

}  // namespace tv::lab
