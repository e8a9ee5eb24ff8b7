#include <gmock/gmock.h>

#include "arena_fight.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "support/pictures.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TeamFormation Team(std::vector<int> heroes, std::vector<int> soldiers) {
    TeamFormation team;
    for (int id : heroes) team.heroFormation.emplace_back(id);
    for (int id : soldiers) team.soldierFormation.emplace_back(id);
    return team;
}

struct Fielded {
    int id = 0, level = 0;
    bool enemy = false, facesLeft = false;
    Vec3 at{0.f};
};

std::vector<Fielded> Units(const std::vector<Ref<Object>>& side) {
    std::vector<Fielded> units;
    for (const Ref<Object>& unit : side) {
        if (const Ref<PlayerController> hero = unit->Get<PlayerController>()) {
            units.push_back({hero->selfID, hero->levelPVP, hero->isEnemy, hero->isFacing, unit->Position()});
        } else if (const Ref<SoldierController> soldier = unit->Get<SoldierController>()) {
            units.push_back(
                {soldier->selfID, soldier->levelPVP, soldier->isEnemy, soldier->isFacing, unit->Position()});
        }
    }
    return units;
}

class PVPMatchTest : public ArenaFightTest {};

// The opponent's upload comes from another phone: ids the arena does not field, units beyond the last place and
// levels out of range must not reach the field as they stand.
TEST_F(PVPMatchTest, AnOpponentsUploadIsFieldedOnlyAsFarAsItIsSound) {
    UserSavePVPData upload;
    upload.HeroPrefs = {HeroPrefs(EnumID::PlayerID::ID_90002, 1, 99, 0, 0),
                        HeroPrefs(EnumID::PlayerID::ID_90004, 1, 7, 0, 0)};
    upload.SoldierPrefs = {SoldierPrefs(61001, "", 1, 1, -5, 0), SoldierPrefs(63002, "", 2, 1, 44, 0)};
    // A hero takes the place of its place in the team, so the fourth has none; an unknown id, a summoned kind, a
    // melee soldier without a record, then more front-line soldiers than the arena has places for.
    TeamFormation theirs = Team({90002, 12345, 90003, 90004}, {62006, 61001, 63002});
    for (int i = 0; i < 9; ++i) theirs.soldierFormation.emplace_back(61002);
    GameStatic::HeroPrefs[0].m_level = 12;
    GameStatic::SoldierPrefs[2].m_level = 9;  // 61003
    Open(Team({90001}, {61003}), theirs, upload);

    const std::vector<Fielded> enemies = Units(GameManager::Instance->listPVPEnemy);
    std::vector<int> ids, levels;
    for (const Fielded& unit : enemies) {
        ids.push_back(unit.id);
        levels.push_back(unit.level);
        EXPECT_TRUE(unit.enemy && unit.facesLeft);
    }
    // 61001 and seven of the 61002 fill the front line's eight places; 63002 shoots from the back.
    EXPECT_THAT(ids, ElementsAre(90002, 90003, 61001, 63002, 61002, 61002, 61002, 61002, 61002, 61002, 61002));
    EXPECT_THAT(levels, ElementsAre(60, 1, 1, 44, 1, 1, 1, 1, 1, 1, 1));
    // The history names only what came with a record, at the level fielded.
    EXPECT_THAT(arena->_opponentFormation.idSoldier, ElementsAre("90002", "61001", "63002"));
    EXPECT_THAT(arena->_opponentFormation.levelSoldier, ElementsAre(60, 1, 44));

    const std::vector<Fielded> mine = Units(GameManager::Instance->listPVPPlayer);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].level, 12);
    EXPECT_FALSE(mine[0].enemy || mine[0].facesLeft);
    EXPECT_THAT(arena->_playerFormation.idSoldier, ElementsAre("90001", "61003"));
    EXPECT_THAT(arena->_playerFormation.levelSoldier, ElementsAre(12, 9));
    // Each stands by its point at the point's depth.
    const Vec2 hero = arena->posHero[0];
    EXPECT_NEAR(mine[0].at.x, hero.x, 0.2f);
    EXPECT_NEAR(mine[0].at.y, hero.y, 0.1f);
    EXPECT_FLOAT_EQ(mine[0].at.z, hero.y);
    EXPECT_FLOAT_EQ(enemies[0].at.z, arena->posHeroEnemy[0].y);
}

// Each side's units take their own player's rune: the opponent's the one its upload selects, none without one,
// and never the rune that the player has selected.
TEST_F(PVPMatchTest, EachTeamTakesTheRuneOfItsOwnPlayer) {
    GameStatic::SeedPrefs[2] = {2, 1, 5, 1, 0};  // the player's hit-point rune at level 5: 120 more
    const auto hitPoints = [&](const std::vector<Ref<Object>>& side) {
        return side.front()->Get<PlayerController>()->hp;
    };
    UserSavePVPData bare;
    bare.HeroPrefs = {HeroPrefs(EnumID::PlayerID::ID_90001, 1, 20, 0, 0)};
    GameStatic::HeroPrefs[0].m_level = 20;
    Open(Team({90001}, {}), Team({90001}, {}), bare);
    Step();
    const int plain = hitPoints(GameManager::Instance->listPVPEnemy);
    EXPECT_EQ(hitPoints(GameManager::Instance->listPVPPlayer), plain + 120);

    UserSavePVPData runed = bare;
    runed.SeedPrefs = {SeedPrefs(2, 1, 999, 1, 0)};  // a hit-point rune far past the last level
    Open(Team({90001}, {}), Team({90001}, {}), runed);
    Step();
    EXPECT_EQ(hitPoints(GameManager::Instance->listPVPEnemy), plain + 24 * 60);
}

TEST_F(PVPMatchTest, TheFightWaitsFiveSecondsThenRunsATwoDigitClock) {
    Open(Team({90001}, {}), Team({90004}, {}), {});
    const Ref<Text> clock = arena->_timeBatleTxt;
    const Ref<PlayerController> mine = GameManager::Instance->listPVPPlayer[0]->Get<PlayerController>();
    const Vec3 start = mine->object().Position();
    Run(4.5f);
    EXPECT_FALSE(PVPController::isStart);
    EXPECT_EQ(clock->text, "01:30");
    EXPECT_EQ(mine->object().Position(), start);
    Run(0.6f);
    EXPECT_TRUE(PVPController::isStart);
    Run(24.f);
    EXPECT_EQ(clock->text, "01:05");
    // Names from other players are shown as typed.
    EXPECT_FALSE(arena->_enemyName->richText);
    EXPECT_EQ(arena->_enemyName->text, "<b>Rival</b>");

    struct Case {
        float left;
        const char* shown;
    };
    for (const Case& c : {Case{90.f, "01:30"}, {65.9f, "01:05"}, {9.2f, "00:09"}, {0.4f, "00:00"}, {-2.f, "00:00"}}) {
        EXPECT_EQ(PVPController::ClockText(c.left), c.shown) << c.left;
    }
}

TEST_F(PVPMatchTest, AnEmptyTeamLosesWhenTheFightBeginsAndAnEmptyMatchIsALoss) {
    struct Case {
        std::vector<int> mine, theirs;
        bool won;
    };
    for (const Case& c : {Case{{}, {90004}, false}, {{90001}, {}, true}, {{}, {}, false}, {{12345}, {90004}, false}}) {
        Open(Team(c.mine, {}), Team(c.theirs, {}), {});
        Run(5.1f);
        EXPECT_TRUE(arena->isEnd);
        EXPECT_EQ(arena->isWin, c.won);
        EXPECT_EQ(arena->_dialogWin->IsActiveSelf(), c.won);
        EXPECT_EQ(arena->dialogLose->IsActiveSelf(), !c.won);
    }
}

TEST_F(PVPMatchTest, PoolsDecideByTheShareLeftAndTheMatchEndsOnce) {
    struct Case {
        float mine, theirs;  // shares left at the time-out
        bool won;
    };
    for (const Case& c : {Case{1.f, 1.f, false}, {0.55f, 0.4f, true}, {0.4f, 0.55f, false}}) {
        Open(Team({90001}, {}), Team({90004}, {}), {});
        Run(5.1f);
        arena->healthCurrentPlayer = arena->healthPlayer * c.mine;
        arena->healthCurrentEnemy = arena->healthEnemy * c.theirs;
        arena->timeBatle = 0.01f;
        Step();
        EXPECT_TRUE(arena->isEnd);
        EXPECT_EQ(arena->isWin, c.won) << c.mine << " against " << c.theirs;
    }

    // A pool below one hit point ends it, and nothing after the end moves a pool or ends it again.
    Step(4);  // the reports of the fights before, which outlive their scenes
    server.got.clear();
    Open(Team({90001}, {}), Team({90004}, {}), {});
    Run(5.1f);
    arena->MakeDamageEnemy(arena->healthCurrentEnemy - 0.6f);
    EXPECT_TRUE(arena->isEnd);
    EXPECT_TRUE(arena->isWin);
    EXPECT_FALSE(PVPController::isStart);
    const float left = arena->healthCurrentPlayer;
    arena->MakeDamagePlayer(-50.f);
    arena->EndMatch(false);
    EXPECT_TRUE(arena->isWin);
    EXPECT_FLOAT_EQ(arena->healthCurrentPlayer, left);
    Step(2);
    // One report: one rank swap asked.
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(PVPMatchTest, TheBannersShowThePlayersAvatarsAndFlagsAndAFailedPictureKeepsTheDefault) {
    me.avatar = "/Tarkvale/icon.png";
    rival.avatar = "/Tarkvale/bots/7.png";
    rival.country = "DE";
    server.answer = [](const HttpRequest& request) {
        return request.url == "/Tarkvale/bots/7.png" ? Refused(404) : Ok(Png(48));
    };
    const Sprite face = Sprite::Load("ui/arena#avatar"), flag = Sprite::Load("ui/arena#flag");
    Open(Team({90001}, {}), Team({90004}, {}), {});
    Step(2);
    EXPECT_THAT(server.Paths(), UnorderedElementsAre("GET /Tarkvale/icon.png", "GET /Tarkvale/bots/7.png",
                                                     "GET /Ashgrove/Flags/vnm.png", "GET /Ashgrove/Flags/deu.png"));
    EXPECT_NE(arena->_playerAvatar->sprite, face);
    EXPECT_EQ(arena->_enemyAvatar->sprite, face);
    EXPECT_NE(arena->_playerFlag->sprite, flag);
    EXPECT_NE(arena->_enemyFlag->sprite, flag);
    EXPECT_EQ(arena->_enemyName->text, "<b>Rival</b>");
    EXPECT_FALSE(arena->_enemyName->richText);
}

}  // namespace
}  // namespace tv
