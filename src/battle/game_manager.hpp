#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/missions.hpp"
#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "progression/tutorials.hpp"
#include "state/data_assets.hpp"

namespace tv {

struct EventParam;
class MapObjects;
class MinimapController;
class MonsterBase;
class PlayerController;
class PVPController;
class SoldierController;
class WalkableArea;

/// The battle scene's manager: sets the battle up, starts it a second after the scene, holds the side lists, the
/// castle points, the walkable area and the mission rules, and places every unit and visual that enters later.
/// Found by `Instance` or by its object's tag "GameManager".
class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;

    // Scene data.
    bool isPVPMode = false;  ///< The arena's manager: no listeners, and its start only opens the doors.
    Ref<Object> bodyMissions;
    Ref<Component> uiManager;  ///< The battle HUD's `UIManager`; it sets this itself.
    Ref<MinimapController> minimapController;
    std::vector<Asset<LevelItemBase>> levelState;  ///< One stage a stage index.

    Template soldierSpawnEffect, monsterSpawnEffect, hpRecoverText, navYesPrefab, navNoPrefab, navTargetPrefab;
    Template effectCamp, effectSpeedUp, effectWrath, effectFreeze, effectPoison, effectLifeSteal, effectExplosive;
    Template effectSilent, effectCry, effectSnare;
    std::vector<Template> bloodEffect;
    Template goldRewardEffect, slowEffect, armorBreakingEffect, stunEffect, damageEffect, buffDeffEffect;
    Template supportFire, supportHp, supportHpEffect, supportMist, supportTower;
    Template bzzt, crit, kapow, kboom, miss, oof, pow, puff, shunt, sok, whaam, zap;
    Template heapOfGold, heapOfDiamond;

    // The battle.
    Asset<LevelItemBase> levelItemBase;  ///< The current stage, chosen at creation.
    Ref<MapObjects> mapObject;           ///< Set by the camera when it makes the map.
    Missions missions;
    /// The stage whose mission packages the battle plays when it is not the current one (the lab's way to play any
    /// package on a stage that is made); -1 for the current stage.
    int missionStage = -1;
    Tutorials tutorials;                       ///< The steps that the battle offers.
    std::map<int, Template> soldierResources;  ///< Summon templates loaded at castle upgrades, by soldier id.
    std::vector<Ref<Object>> listCampA;        ///< The player's side: castle, towers, hero, soldiers.
    std::vector<Ref<Object>> listCampB;        ///< The enemy side: castle, towers, monsters, boss, eggs.
    std::vector<Ref<Object>> listPVPPlayer, listPVPEnemy;
    std::map<std::string, Template> dicMonsters;  ///< Wave monsters by id.
    std::map<std::string, Template> dicSoldiers;  ///< Free soldiers by id.
    std::vector<WaveGroup> enemies;
    Vec3 campAPos{0.f}, campBPos{0.f};  ///< The castle points: the containers' positions + (0.32, -0.32).
    Ref<Object> _campA, _campB;         ///< Set by the castles.
    Ref<WalkableArea> walkableArea;
    int idxWave = 0;
    std::vector<std::string> arrSoldierID;
    std::array<float, 11> probHitText{10, 5, 10, 10, 5, 10, 10, 10, 0, 10, 10};
    bool _isStart = false;
    Template playerResource;  ///< The selected hero.
    Ref<Object> SceneTranstion;
    Ref<PVPController> _pvpController;
    float _percentRecoverOfHero = 0.f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    virtual void OnGameStart(const EventParam& param);
    virtual Routine StartBattle();
    /// The steps of every battle's start, once the doors have opened: the lesson, then the bag.
    void ShowStartTutorials();

    // Mission rules.
    void LockMission(int kind) { missions.Set(kind, false); }
    void UnlockMission(int kind) { missions.Set(kind, true); }
    bool GetMissionStatus(int kind) const { return missions.Get(kind); }
    /// The stage whose packages are played: the current one unless `missionStage` names another.
    int MissionStage() const;
    /// The stage's packages; none for stage indices 0 to 8.
    const BaseMission* GetMissionType(int stage) const { return missions.Stage(stage); }
    /// The conditions of the package that the play mode plays; none in play mode 1 or without missions.
    std::vector<BaseMissionType*> PlayedPackage() const;
    /// The played package's first condition of `kind`, or none.
    const BaseMissionType* PlayedMission(int kind) const;
    void UpdateMissionPack1();
    void UpdateMissionPack2();
    /// 1 while kind 18 does not restrict the battle, else the stored percentage / 100.
    float PercentRecoverOfHero() const;
    void SetPercentRecoverOfHero(float percent) { _percentRecoverOfHero = percent; }

    /// Ends the battle with `won` (1 won, 0 lost) and raises the end event, unless a result already stands: the
    /// first result is the battle's. False when it came too late.
    bool SetResult(int won);

    // Spawners. Each places the copy, gives it this manager and appends it to its side's list.
    virtual void SpawnPlayer(bool isEnemy);
    /// A fresh copy, not pooled: the hero, and a soldier changing form.
    Ref<Object> SpawnSoldier(const Template& prefab, Vec3 position, float rotation, bool isEnemy);
    /// A unit summoned by a soldier's or the hero's move; it joins the summoner's list of summons.
    Ref<Object> PoolSpawnSoldier(const Template& prefab, Vec3 position, float rotation, SoldierController& parent);
    Ref<Object> PoolSpawnSoldier(const Template& prefab, Vec3 position, float rotation, PlayerController& parent);
    /// A bought soldier: the spawn effect near the castle now, the soldier 0.25 s later.
    void PoolSpawnSoldierWithEffect(const Template& prefab);
    Ref<Object> PoolSpawnMonster(const Template& prefab, Vec3 position, float rotation = 0.f);
    /// Near `position`, at depth 0, after the spawn effect; the monster takes its manager itself.
    Ref<Object> PoolSpawnMonsterWithEffect(const Template& prefab, Vec3 position);
    void AddToSoldierContainer(Ref<Object> unit) { listCampA.push_back(unit); }
    void AddToMonsterContainer(Ref<Object> unit) { listCampB.push_back(unit); }
    /// A point within 1.5 of the player's castle point, on its right, on the ground.
    Vec2 DrawPointNearCastle() const;

    // Target searches: the nearest entry of a side list, the earlier one on a tie; none for an empty list.
    Ref<Object> FindClosestEnemy(const Object& finder, bool isEnemy);
    /// Strictly closer than `range`.
    Ref<Object> FindClosesEnemyWithRange(const Object& finder, float range, bool isEnemy);
    Ref<Object> FindClosesSoldier(const Object& finder) const;
    /// The live entries of `side` standing within `radius` of `centre` (2D, by their positions), in the list's order:
    /// what a unit's per-frame look around needs, without a physics query.
    static std::vector<Ref<Object>> UnitsWithin(const std::vector<Ref<Object>>& side, Vec2 centre, float radius);

    // Gold income, base turns and castle upgrades.
    void IncreaseGold();
    void OnUpgradeSuccessCampA(const EventParam& param);
    virtual void SpawnUnit();

    // Waves and bosses.
    Routine SpawnMonsters();
    /// The stage's number of waves, for the progress on the screen.
    float WaveTotal() const { return static_cast<float>(enemies.size()); }
    /// Three of the stage's two strongest monster kinds around `position`; none without a kind.
    void BossSpawnThreeMonster(Vec2 position);

    // Visuals. "At" a point takes the copy there; "on" a parent attaches it at the local position.
    void CreateTextHP(Vec3 position, int amount);
    void AddBloodEffect(Vec3 position);
    void AddGoldRewardEffect(Vec3 position);
    Ref<Object> addSlowEffect(Ref<Object> parent);
    Ref<Object> addArmorBreakingEffect(Vec3 position);
    Ref<Object> addStunEffect(Vec3 localPosition, Ref<Object> parent);
    Ref<Object> addDeffEffect(Vec3 localPosition, Ref<Object> parent);
    Ref<Object> addDamageEffect(Vec3 localPosition, Ref<Object> parent);
    Ref<Object> addExplosive(Vec3 position);
    Ref<Object> addSilentEffect(Vec3 localPosition, Ref<Object> parent);
    Ref<Object> addCryEffect(Vec3 localPosition, Ref<Object> parent);
    Ref<Object> AddRopeEffect(const Template& prefab, Vec3 localPosition, Ref<Object> parent, float time);
    void AddHitText(Vec3 position, Ref<Object> parent);
    void AddHeapOfGoldDiamond(Vec3 position);
    void AddEffectCamp(Vec3 position);

private:
    Routine SpawnAfterEffect(Template prefab, Vec2 point);
};

}  // namespace tv
