#pragma once

#include <string>

#include "battle/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "state/game_static.hpp"
#include "support/world_test.hpp"
#include "units/monster_controller.hpp"
#include "units/soldier_controller.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

/// A battle scene as the game lays it out: the bus, the pool, both castle containers on a lane of walkable ground
/// and the manager over a one-wave stage of monster 11001. `Load` opens it at the stage and mode that the game state
/// holds and steps its first frame. Units are made in place by `Soldier` and `Monster`, each with its controller,
/// health and a body collider of radius 0.2 at its feet.
class BattleTest : public WorldTest {
protected:
    BattleTest() {
        GameStatic::Reset();
        GameStatic::curStageMode = 1;
        Define("data/stages/test",
               "mapID: test\nenemies: [{waveGroup: [{id: '11001', num: 2}, {id: '11001', num: 1}]}]");
        Define("npc/monster/11001", R"(
tag: Monster
layer: Monster_Layer
MonsterController: {selfTag: Monster, selfLayerMask: Monster_Layer, targetLayerMask: Soldier_Layer}
MonsterHealth: {}
CircleCollider: {radius: 0.2}
)");
        Define("npc/_test_soldier", R"(
tag: Soldier
layer: Soldier_Layer
SoldierController: {selfTag: Soldier, selfLayerMask: Soldier_Layer, _nameLayerMask: Monster_Layer}
SoldierHealth: {}
CircleCollider: {radius: 0.2}
)");
        Define("npc/soldier/50001", "extends: npc/_test_soldier\nSoldierController: {selfID: 50001}");
        Define("npc/player/90001", "extends: npc/_test_soldier\nname: hero");
        Define("effects/test_spawn", "PoolObject: {}");
    }
    void TearDown() override {
        WorldTest::TearDown();
        GameStatic::Reset();
    }

    /// `managerFields`, each followed by a comma, go into the manager's map; `children` at the top of the scene.
    void Load(const std::string& managerFields = "", const std::string& children = "") {
        content_.Add("scenes/battle-test",
                     R"(
children:
  events: {EventManager: {}}
  pools: {PoolManager: {}}
)" + children + R"(
  ground:
    WalkableArea: {outline: [[-2, -2], [14, -2], [14, 3], [-2, 3]]}
  camp-a: {tag: CampAContainer, position: [0, 1]}
  camp-b: {tag: CampBContainer, position: [12, 1]}
  manager:
    tag: GameManager
    GameManager: {)" + managerFields +
                         (managerFields.find("levelState") == std::string::npos ? "levelState: [data/stages/test], "
                                                                                : "") +
                         R"(soldierSpawnEffect: effects/test_spawn}
)");
        world_.LoadSceneNow("battle-test");
        Step();
        manager_ = GameManager::Instance;
    }

    Ref<SoldierController> Soldier(Vec2 at, float hp = 100.f, int armor = 0) {
        const Ref<Object> unit = Template::Load("npc/_test_soldier").Instantiate(Vec3{at, at.y});
        const Ref<SoldierController> soldier = unit->Get<SoldierController>();
        soldier->hp = soldier->currentHp = hp;
        soldier->armor = armor;
        soldier->gameManager = manager_;
        return soldier;
    }
    Ref<MonsterController> Monster(Vec2 at, float hp = 100.f, int armor = 0) {
        const Ref<Object> unit = Template::Load("npc/monster/11001").Instantiate(Vec3{at, at.y});
        const Ref<MonsterController> monster = unit->Get<MonsterController>();
        monster->hp = monster->currentHp = hp;
        monster->armor = armor;
        monster->gameManager = manager_;
        return monster;
    }

    /// The pool's copies of `prefab` that are out, in the pool's order.
    static std::vector<Ref<Object>> Shown(const Template& prefab) {
        std::vector<Ref<Object>> shown;
        for (const auto& copy : PoolManager::instance()->poolDictionary.at(prefab).queue)
            if (copy.gameObject->IsActive()) shown.push_back(copy.gameObject);
        return shown;
    }

    Ref<GameManager> manager_;
};

/// A battle loaded at stage 1 in plain mode.
class LoadedBattleTest : public BattleTest {
protected:
    LoadedBattleTest() { Load(); }
};

}  // namespace tv
