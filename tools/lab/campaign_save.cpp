/*
 * Wipes the static game state and refills it from the stage number, so it must run before the
 * battle scene is loaded.
 */
#include "campaign_save.hpp"

#include <algorithm>

#include "state/game_static.hpp"

namespace tv::lab {
namespace {

constexpr int kTopTier = 5;

}  // namespace

void PrepareCampaignSave(int stage, int mode, int heroIndex) {
    GameStatic::Reset();
    // Doubles as the index of the stage to play, so stage must be at least 1: stage 9 gives 8.
    const int won = stage - 1;
    for (int i = 0; i < won; ++i) {
        GameStatic::StagePrefs[i].unlock = 1;
        GameStatic::StagePrefs[i].level = 1;
    }
    GameStatic::StagePrefs[won].unlock = 1;
    // A mission mode is open once the modes before it are won, and only then is its package judged.
    GameStatic::StagePrefs[won].level = std::max(mode - 1, 0);
    GameStatic::TrackingStarEarned = won;
    GameStatic::TrackingWined = won;

    HeroPrefs& hero = GameStatic::HeroPrefs.at(heroIndex);
    hero.m_unlock = 1;
    hero.m_level = 1 + won / 2;
    GameStatic::heroSelected = heroIndex;

    // With 8 stages won, tiers 1 to 3 open at level 1 + 8 / 3 = 3; from 16 won on, the tier stays
    // at 5.
    const int tiers = std::min(kTopTier, 1 + won / 4);
    for (SoldierPrefs& soldier : GameStatic::SoldierPrefs) {
        if (soldier.m_type < 1 || soldier.m_type > tiers) continue;
        soldier.m_unlock = 1;
        soldier.m_level = 1 + won / 3;
    }
    std::ranges::fill(GameStatic::Tutorials, 1);

    GameStatic::isPVPMode = false;
    GameStatic::curStageNum = won;
    GameStatic::curStageMode = mode;
}

}  // namespace tv::lab
