/*
 * Tests what the battle manager gives the player over time: gold by the second, free soldiers by
 * the turn, and a higher cap with new soldiers at an upgrade. GameStatic::levelCampA steers all
 * three, so the tests set it directly before calling the manager or sending UPGRADE_SUCCESS.
 * GameStatic::Gold is the cap, while CurrentGold() is what the player holds. An upgrade fills
 * arrSoldierID and dicSoldiers, and SpawnUnit later draws its soldiers from them.
 */
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "battle_test.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

/// The battle of the common fixture with plain templates for every free soldier and summon it may load, and its
/// ground narrowed to a lane 0.4 deep in front of the castle, so that most draws round the castle miss it.
class EconomyTest : public BattleTest {
protected:
    EconomyTest() {
        // Selects OpenAL Soft's null output, so the tests need no sound device. It is set ahead of
        // loading because the library reads the variable when it starts up.
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const int line : {51000, 52000, 53000}) {
            for (int tier = 1; tier <= 8; ++tier) {
                const std::string id = std::to_string(line + tier);
                Define("npc/soldier/" + id, "name: '" + id + "'\ntag: Soldier");
            }
        }
        for (int summon = 61001; summon <= 61005; ++summon) Define("npc/summoner/" + std::to_string(summon), "{}");
        Load();
        lane = FindNamed("ground")->Get<WalkableArea>();
        lane->outline = {{-2.f, 0.5f}, {14.f, 0.5f}, {14.f, 0.9f}, {-2.f, 0.9f}};
        GameStatic::Gold = 3000;
    }
    /// The soldiers that joined the player's side since `from`.
    std::vector<Ref<Object>> Joined(std::size_t from) const {
        // The result holds its own references, so it stays usable when the side's list grows.
        // `from` must be a size taken earlier from the same list.
        return {manager_->listCampA.begin() + static_cast<std::ptrdiff_t>(from), manager_->listCampA.end()};
    }

    Ref<WalkableArea> lane;
};

TEST_F(EconomyTest, AGoldTickAddsTheCastleLevelsIncomeAndCutsGoldOverTheCapBack) {
    struct Case {
        int level, gold, cap, after;
    };
    // The cap is tested before the income is added, so one tick may overshoot: at level 0, 2995 +
    // 8 = 3003. The next tick finds 3003 above 3000 and cuts it back, and at exactly 3000 nothing
    // changes. Levels 1 to 5 pay 10, 11, 12, 13 and 15; level 6 pays nothing.
    for (const Case c : {Case{0, 2995, 3000, 3003}, Case{0, 3003, 3000, 3000}, Case{0, 3200, 3000, 3000},
                         Case{0, 3000, 3000, 3000}, Case{1, 0, 3500, 10}, Case{2, 0, 4000, 11}, Case{3, 0, 4500, 12},
                         Case{4, 0, 5000, 13}, Case{5, 100, 5500, 115}, Case{6, 100, 3000, 100}}) {
        GameStatic::levelCampA = c.level;
        GameStatic::SetCurrentGold(c.gold);
        GameStatic::Gold = c.cap;
        manager_->IncreaseGold();
        EXPECT_EQ(GameStatic::CurrentGold(), c.after) << "level " << c.level << " gold " << c.gold;
    }
    // Once the battle is decided gold stands still, over the cap or not.
    GameStatic::levelCampA = 0;
    GameStatic::SetCurrentGold(3200);
    GameStatic::SetWinOrLose(1, false);
    manager_->IncreaseGold();
    EXPECT_EQ(GameStatic::CurrentGold(), 3200);
}

TEST_F(EconomyTest, GoldFlowsEverySecondFromTheStartUpToTheCap) {
    // 36 is no multiple of the income of 8, so the overshoot can be seen: 8, 16, 24, 32, then 40,
    // and back to 36. The extra 0.05 seconds keep the checks clear of the moment of a tick.
    GameStatic::Gold = 36;
    Run(1.05f);  // the start comes a second after the scene, with one tick at once
    EXPECT_EQ(GameStatic::CurrentGold(), 8);
    Run(3.f);
    EXPECT_EQ(GameStatic::CurrentGold(), 32);
    Run(1.f);  // past the cap
    EXPECT_EQ(GameStatic::CurrentGold(), 40);
    Run(1.f);  // and back to it, where it stays
    EXPECT_EQ(GameStatic::CurrentGold(), 36);
    Run(3.f);
    EXPECT_EQ(GameStatic::CurrentGold(), 36);
}

TEST_F(EconomyTest, ABaseTurnPutsTheLevelsFreeSoldiersOnTheGroundBesideTheCastle) {
    Run(1.05f);
    // The start's own turn: three of the first free soldier.
    EXPECT_EQ(manager_->arrSoldierID, (std::vector<std::string>{"50001"}));
    GameStatic::levelCampA = 2;
    // Sets the pair by hand instead of through an upgrade. The ids and the loaded templates must
    // name the same soldiers, as a turn needs both.
    manager_->arrSoldierID = {"51002", "51006"};
    manager_->dicSoldiers = {{"51002", Template::Load("npc/soldier/51002")},
                             {"51006", Template::Load("npc/soldier/51006")}};
    std::set<std::string> kinds;
    // At level 2 a turn brings four soldiers. Twenty over five turns give both ids room to appear,
    // where a single turn might draw the same one throughout.
    for (int turn = 0; turn < 5; ++turn) {
        const std::size_t before = manager_->listCampA.size();
        manager_->SpawnUnit();
        const std::vector<Ref<Object>> joined = Joined(before);
        ASSERT_EQ(joined.size(), 4u);
        for (const Ref<Object>& soldier : joined) {
            const Vec2 at(soldier->Position());
            kinds.insert(soldier->name);
            EXPECT_TRUE(lane->Contains(at)) << at.x << ", " << at.y;
            // Soldiers stand at least 0.5 to the right of the castle and within 1.5 of it; the
            // small margins allow for rounding and for fitting to the ground. Depth z repeats y.
            EXPECT_GT(at.x, manager_->campAPos.x + 0.5f - 1e-4f);
            EXPECT_LE(glm::length(at - Vec2(manager_->campAPos)), 1.5f + 0.05f);
            EXPECT_FLOAT_EQ(soldier->Position().z, at.y);
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"51002", "51006"}));
    // Level 7 has no soldiers to give, so the turn must pass without adding anyone.
    GameStatic::levelCampA = 7;
    const std::size_t before = manager_->listCampA.size();
    manager_->SpawnUnit();
    EXPECT_EQ(manager_->listCampA.size(), before);
}

TEST_F(EconomyTest, AnUpgradeRaisesTheCapAndPicksTheFreeSoldiersOfItsLevelAndArmy) {
    struct Case {
        int level, army, summon;
        std::vector<std::string> pair;
    };
    // The army chooses the line: 1 gives 51, 2 gives 52 and 7 gives 53. The level chooses the
    // tiers, n and n + 4, so level 3 gives 3 and 7. Level 5 keeps the tiers of level 4, since 5 +
    // 4 would pass the last tier, 8.
    const std::vector<Case> cases{{1, 1, 61001, {"51001", "51005"}},
                                  {3, 2, 61002, {"52003", "52007"}},
                                  {4, 7, 61003, {"53004", "53008"}},
                                  {5, 2, 61004, {"52004", "52008"}}};
    for (const Case& c : cases) {
        GameStatic::levelCampA = c.level;
        EventManager::TriggerEvent(EventID::CampA::UPGRADE_SUCCESS,
                                   EventDictionary{{"int", c.army}, {"enum", c.summon}});
        // The cap is worked out from the level and not added to the previous cap: after 3500 at
        // level 1, level 3 gives 4500.
        EXPECT_EQ(GameStatic::Gold, 3000 + 500 * c.level);
        EXPECT_EQ(manager_->arrSoldierID, c.pair) << "level " << c.level << " army " << c.army;
        for (const std::string& id : c.pair) EXPECT_TRUE(manager_->dicSoldiers.contains(id));
        ASSERT_TRUE(manager_->soldierResources.contains(c.summon));
        EXPECT_TRUE(PoolManager::instance()->Contains(manager_->soldierResources.at(c.summon)));
    }
    // The cases use four different summons, and those of earlier upgrades must remain loaded
    // beside the newest.
    EXPECT_EQ(manager_->soldierResources.size(), cases.size());
}

}  // namespace
}  // namespace tv
