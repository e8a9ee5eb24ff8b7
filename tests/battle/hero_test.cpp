#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/pvp_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/paths.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "tapped_battle_test.hpp"
#include "units/health.hpp"
#include "units/player_controller.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

/// An arena that notes how its fight ends and what the enemy team lost.
class ArenaRecord final : public PVPController {
public:
    std::vector<bool> ends;
    float enemyLost = 0.f;

    void EndMatch(bool won) override { ends.push_back(won); }
    void MakeDamageEnemy(float amount) override { enemyLost += amount; }
};

/// A battle with the knight, the tap markers and a camera over the lane's left half; the knight comes in as the
/// battle manager spawns it, two units right of the player's castle point.
class HeroTest : public TappedBattleTest {
protected:
    HeroTest() {
        std::ifstream knight(ContentFolder() / "npc/player/90001.yaml");
        Define("npc/player/90001", std::string(std::istreambuf_iterator<char>(knight), {}));
        LoadUnderCamera(
            {5.f, 1.f},
            "navYesPrefab: battle/nav_yes, navNoPrefab: battle/nav_no, navTargetPrefab: battle/nav_target, ");
        Run(1.1f);  // the battle starts and the manager brings the selected hero in
        for (const Ref<Object>& unit : manager_->listCampA) {
            if (const Ref<PlayerController> found = unit->Get<PlayerController>()) hero = found;
        }
    }

    /// A monster on the enemy side's list, where the hero's search finds it.
    Ref<MonsterController> Foe(Vec2 at, float hp) {
        const Ref<MonsterController> monster = Monster(at, hp);
        manager_->AddToMonsterContainer(&monster->object());
        return monster;
    }

    Vec2 Feet() const { return Vec2(hero->object().Position()); }
    /// Whether a copy of the marker stands shown at the point.
    static bool MarkerAt(const char* path, Vec2 point) {
        const auto& pools = PoolManager::instance()->poolDictionary;
        const auto pool = pools.find(Template::Load(path));
        if (pool == pools.end()) return false;
        for (const auto& copy : pool->second.queue) {
            if (copy.gameObject->IsActive() && Distance(Vec2(copy.gameObject->Position()), point) < 0.01f) return true;
        }
        return false;
    }

    Ref<PlayerController> hero;
};

TEST_F(HeroTest, WalksToATappedPointAndStandsThere) {
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->object().tag, "Soldier");
    const Vec2 point{5.f, 1.6f};
    Tap(point);
    EXPECT_TRUE(MarkerAt("battle/nav_yes", point));
    EXPECT_TRUE(hero->isMouseTarget);
    Run(0.5f);
    EXPECT_TRUE(hero->animator->GetBool("run"));
    EXPECT_FALSE(hero->isFacing);  // walking right
    Run(4.f);
    EXPECT_LT(Distance(Feet(), point), 0.05f);
    EXPECT_FALSE(hero->isMouseTarget);
    EXPECT_FALSE(hero->animator->GetBool("run"));

    Tap({1.f, 1.f});
    Run(0.3f);
    EXPECT_TRUE(hero->isFacing);  // and back left
}

TEST_F(HeroTest, ATapTakenByTheCameraOrTheCastleLeavesTheHeroWhereItIs) {
    bool CameraManager::*flags[] = {&CameraManager::hasTouch, &CameraManager::hasDrag, &CameraManager::hasClick};
    for (bool CameraManager::*flag : flags) {
        const Vec2 before = Feet();
        // The camera and the castle decide while the press lasts; the hero reads them as it ends.
        Tap({6.f, 1.f}, [&] { cameraManager.get()->*flag = true; });
        Run(1.f);
        EXPECT_FALSE(hero->isMouseTarget);
        EXPECT_LT(Distance(Feet(), before), 0.01f);
        cameraManager.get()->*flag = false;
    }
}

TEST_F(HeroTest, FightsTheNearestMonsterAndThenTheNext) {
    const Ref<MonsterController> near = Foe({4.f, 0.7f}, 150.f);
    const Ref<MonsterController> far = Foe({6.5f, 0.7f}, 150.f);
    Run(0.1f);
    EXPECT_EQ(hero->target, &near->object());
    EXPECT_EQ(hero->monsterBase, near.get());
    EXPECT_EQ(hero->currentState, PlayerController::State::Chasing);
    for (int tenths = 0; tenths < 120 && !near->isDead; ++tenths) Run(0.1f);
    EXPECT_TRUE(near->isDead);
    EXPECT_FALSE(hero->target);
    // As a dead monster leaves its side and goes back to the pool.
    std::erase(manager_->listCampB, Ref<Object>(&near->object()));
    near->object().SetActive(false);
    Run(0.5f);  // the last blow's clip plays out
    EXPECT_EQ(hero->target, &far->object());
    EXPECT_EQ(hero->monsterBase, far.get());
}

TEST_F(HeroTest, StandsAndStrikesAtItsOwnPaceAgainstTheBroadestBodyAMonsterMayHave) {
    // The broadest monster body that the knight's reach and his give-up distance agree on, standing still on either
    // side of him, level with him or a little off his line.
    struct Case {
        Vec2 from;
        Vec2 body;
    };
    const Case cases[] = {{{3.f, 0.f}, {0.27f, 0.7f}},
                          {{3.f, 0.3f}, {0.27f, 1.25f}},
                          {{-1.8f, 0.f}, {0.27f, 0.7f}},
                          {{-1.8f, -0.2f}, {0.27f, 0.5f}}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.body.x) + ", " + std::to_string(c.body.y);
        const Template broad = Define("test/broad", R"(
tag: Monster
layer: Monster_Layer
MonsterController: {selfTag: Monster, selfLayerMask: Monster_Layer, targetLayerMask: Soldier_Layer}
MonsterHealth: {}
BoxCollider: {size: [)" + size + "], offset: [0, " + std::to_string(c.body.y * 0.5f) +
                                                        "]}");
        const Vec2 at = Feet() + c.from;
        const Ref<MonsterController> monster = broad.Instantiate(Vec3{at, at.y})->Get<MonsterController>();
        monster->hp = monster->currentHp = 1e6f;
        monster->gameManager = manager_;
        manager_->AddToMonsterContainer(&monster->object());
        // The stage's waves are sent away as they come: the knight faces this one monster alone.
        const auto alone = [&] {
            for (const Ref<Object>& other : std::vector<Ref<Object>>(manager_->listCampB)) {
                if (other == &monster->object()) continue;
                std::erase(manager_->listCampB, other);
                other->SetActive(false);
            }
        };
        const auto step = [&] {
            alone();
            Step();
        };

        for (int frame = 0; frame < 600 && hero->currentState != PlayerController::State::Attacking; ++frame) step();
        ASSERT_EQ(hero->currentState, PlayerController::State::Attacking) << size;
        // From here on it never gives up and comes back: each turn waits its attack speed, then plays its clip.
        const float seconds = 12.f;
        int blows = 0, turnsAway = 0;
        float hp = monster->currentHp;
        for (int frame = 0; frame < RoundToInt(seconds / Time::kStep); ++frame) {
            step();
            if (hero->currentState != PlayerController::State::Attacking) ++turnsAway;
            if (monster->currentHp < hp) ++blows;
            hp = monster->currentHp;
        }
        EXPECT_EQ(turnsAway, 0) << size << " from " << c.from.x;
        const float longestClip = 0.7f;
        EXPECT_GE(blows, static_cast<int>(seconds / (hero->atkSpeed + longestClip + 0.05f))) << size;

        std::erase(manager_->listCampB, Ref<Object>(&monster->object()));
        monster->object().SetActive(false);
        hero->OnTargetDeath();
        Run(1.f);
    }
}

TEST_F(HeroTest, StrikesTheEnemyCastleAtItsOwnPaceWhereverItsApproachPointFalls) {
    for (const Ref<Object>& other : manager_->listCampB) other->SetActive(false);
    manager_->listCampB.clear();
    GameStatic::HpCampB = GameStatic::CurrentHpCampB = 1e9f;
    const Vec2 start = Feet();
    const Ref<Object> castle = Template::Load("battle/camp_b").Instantiate(Vec3{start.x + 5.f, start.y, 1.f});
    // The approach point lies a unit short of the gate, from a unit below its foot to 0.4 above it.
    for (const float height : {0.4f, 0.f, -0.3f, -0.5f}) {
        hero->navAgent->Warp(start);
        for (int frame = 0; frame < 120 && !hero->target; ++frame) Step();  // the last blow's clip plays out
        ASSERT_EQ(hero->target, castle) << height;
        hero->goal.y = castle->Position().y + height;
        for (int frame = 0; frame < 600 && hero->currentState != PlayerController::State::Attacking; ++frame) Step();
        ASSERT_EQ(hero->currentState, PlayerController::State::Attacking) << height;
        int turnsAway = 0;
        for (int frame = 0; frame < 360; ++frame) {
            Step();
            if (hero->currentState != PlayerController::State::Attacking) ++turnsAway;
        }
        EXPECT_EQ(turnsAway, 0) << height;
        hero->OnTargetDeath();
    }
}

TEST_F(HeroTest, ARefusedTapOffTheGroundDoesNotStopTheFight) {
    const Ref<MonsterController> monster = Foe({3.f, 0.7f}, 5000.f);
    Run(1.5f);
    ASSERT_EQ(hero->currentState, PlayerController::State::Attacking);
    const Vec2 offGround{5.f, 4.f};
    Tap(offGround);
    EXPECT_TRUE(MarkerAt("battle/nav_no", offGround));
    Run(2.f);
    EXPECT_FALSE(hero->isMouseTarget);
    EXPECT_EQ(hero->target, &monster->object());
    EXPECT_LT(monster->currentHp, 5000.f);
}

TEST_F(HeroTest, AnEnemyInReachThatTakesTheTargetsPlaceBringsItsRecordAndDeath) {
    const Ref<MonsterController> gone = Foe({9.f, 0.7f}, 100.f);
    const Ref<MonsterController> close = Foe(Feet() + Vec2{0.3f, 0.f}, 100.f);
    hero->TargetableObject(&gone->object());
    EXPECT_FALSE(hero->RaycastChecking());
    EXPECT_EQ(hero->target, &close->object());
    EXPECT_EQ(hero->monsterBase, close.get());
    // The old target's death no longer concerns the hero; the new one's does.
    gone->iHealth->ApplyDamage(1000.f);
    EXPECT_EQ(hero->target, &close->object());
    close->iHealth->ApplyDamage(1000.f);
    EXPECT_FALSE(hero->target);
}

TEST_F(HeroTest, RegeneratesATenthEveryTwoSecondsOnceFiveHavePassedWithoutABlow) {
    struct Case {
        float from;
        float seconds;
        float expected;
    };
    // Ticks come 5 s after the last blow and every 2 s after that; a missing bit smaller than a tenth is made up.
    for (const Case c :
         {Case{995.f, 7.1f, 1000.f}, Case{500.f, 7.1f, 600.f}, Case{500.f, 6.9f, 500.f}, Case{500.f, 9.1f, 700.f}}) {
        hero->hp = 1000;
        hero->SetCurrentHp(c.from);
        hero->timeWaitAutoHP = hero->timeAutoHP = 0.f;
        Run(c.seconds);
        EXPECT_FLOAT_EQ(hero->CurrentHp(), c.expected) << c.from << " after " << c.seconds << " s";
    }
    hero->SetCurrentHp(500.f);
    hero->timeWaitAutoHP = hero->timeAutoHP = 0.f;
    Run(4.f);
    hero->iHealth->ApplyDamage(1.f);
    const float hurt = hero->CurrentHp();
    Run(4.f);
    EXPECT_FLOAT_EQ(hero->CurrentHp(), hurt);
}

TEST_F(HeroTest, DiesIsParkedAtTheEndOfItsFallAndARevivedHeroStartsAfresh) {
    int deaths = 0;
    EventManager::RegisterListener(EventID::Player::DEAD, cameraManager.get(), [&](const EventParam&) { ++deaths; });
    const Ref<MonsterController> monster = Foe({3.f, 0.7f}, 5000.f);
    Run(1.f);
    hero->iHealth->ApplyDamage(1e6f);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(hero->target);
    EXPECT_FALSE(hero->boxCollider2D->IsEnabled());
    EXPECT_TRUE(std::ranges::find(manager_->listCampA, Ref<Object>(&hero->object())) == manager_->listCampA.end());
    hero->Dead();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(hero->object().IsActive());  // while it falls
    Run(2.f);
    EXPECT_FALSE(hero->object().IsActive());
    EXPECT_EQ(hero->object().Position().x, -100.f);

    manager_->SpawnPlayer(false);
    Step();
    const Ref<PlayerController> revived = manager_->listCampA.back()->Get<PlayerController>();
    ASSERT_TRUE(revived && revived != hero);
    EXPECT_FALSE(revived->isDead);
    EXPECT_FLOAT_EQ(revived->CurrentHp(), static_cast<float>(revived->hp));
    Run(0.5f);
    EXPECT_EQ(revived->target, &monster->object());
}

TEST_F(HeroTest, TheClipThatEndsAChangeOfFormParksOnlyADeadHero) {
    Define("rigs/test-form-clips",
           "idle: {length: 1, loop: true}\ndead_1: {length: 0.2, events: [end OnAnimationEnd]}");
    Define("rigs/test-form", R"(
clips: rigs/test-form-clips
parameters: {run: bool, deadbool: bool, atk1: trigger, atk2: trigger, dead_1: trigger}
layers:
  body:
    start: stand
    states:
      stand: {clip: idle, go: [dead_1 on dead_1]}
      dead_1: {clip: dead_1, go: [stand after 1]}
)");
    const Template shifter =
        Define("test/shifter", "extends: npc/player/90001\nAnimator: {controller: rigs/test-form}");
    for (const bool dead : {false, true}) {
        const Ref<PlayerController> unit = shifter.Instantiate(Vec3{6.f, 1.f, 1.f})->Get<PlayerController>();
        Step();
        if (dead) unit->Dead();
        unit->animator->SetTrigger("dead_1");
        Run(0.5f);
        EXPECT_EQ(unit->object().IsActive(), !dead) << (dead ? "dead" : "alive");
    }
}

TEST_F(HeroTest, InTheArenaTheOpposingHeroFightsForTheOtherSideAndItsFallEndsTheFight) {
    GameStatic::isPVPMode = true;
    const Ref<ArenaRecord> arena = manager_->object().Add<ArenaRecord>();
    arena->isStart = true;
    const Ref<Object> copy = Template::Load("npc/player/90001").InstantiateInactive();
    const Ref<PlayerController> enemy = copy->Get<PlayerController>();
    enemy->isEnemy = true;
    enemy->_pvpController = arena;
    enemy->levelPVP = 3;
    copy->SetPosition(Vec3{8.f, 1.f, 1.f});
    manager_->listPVPEnemy = {copy};
    manager_->listPVPPlayer = {&hero->object()};
    GameStatic::SeedPrefs[2] = {2, 1, 5, 1, 0};  // the hit-point rune at level 5: 120 more
    copy->SetActive(true);
    Step();

    EXPECT_EQ(copy->tag, "Monster");
    EXPECT_EQ(copy->layer, Layer::Named("Monster_Layer"));
    EXPECT_EQ(enemy->targetLayerMask, LayerMask::Of("Soldier_Layer"));
    // The pool takes the hero's hit points with the rune's.
    EXPECT_FLOAT_EQ(arena->healthEnemy, static_cast<float>(enemy->hp));
    EXPECT_FLOAT_EQ(arena->healthCurrentEnemy, static_cast<float>(enemy->hp));
    EXPECT_EQ(enemy->target, &hero->object());  // the whole field is searched

    const float left = enemy->CurrentHp();
    enemy->Dead();
    EXPECT_FLOAT_EQ(arena->enemyLost, left);
    EXPECT_TRUE(manager_->listPVPEnemy.empty());
    EXPECT_EQ(arena->ends, std::vector<bool>{true});
}

}  // namespace
}  // namespace tv
