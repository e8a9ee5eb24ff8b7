/*
 * Sets a battle up, starts it and keeps its mission rules and its result. OnCreate picks the
 * stage, builds the missions and fills the pool; Start then runs StartBattle, which sets castle
 * points and health, loads the wave monsters and, a second later, raises the START event or asks
 * the HUD to show the mission. OnGameStart answers that event by placing the boss, the hero and
 * the first units and by starting the waves and the income. Update ticks the mission conditions
 * from then until a result stands.
 */
#include "battle/game_manager.hpp"

#include <fmt/format.h>

#include "battle/map_objects.hpp"
#include "battle/pvp_controller.hpp"
#include "battle/ui_manager.hpp"
#include "hub/dialog_loading.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/scene/time.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

TV_COMPONENT(GameManager, Component, isPVPMode, bodyMissions, levelState, soldierSpawnEffect, monsterSpawnEffect,
             hpRecoverText, navYesPrefab, navNoPrefab, navTargetPrefab, effectCamp, effectSpeedUp, effectWrath,
             effectFreeze, effectPoison, effectLifeSteal, effectExplosive, effectSilent, effectCry, effectSnare,
             bloodEffect, goldRewardEffect, slowEffect, armorBreakingEffect, stunEffect, damageEffect, buffDeffEffect,
             supportFire, supportHp, supportHpEffect, supportMist, supportTower, bzzt, crit, kapow, kboom, miss, oof,
             pow, puff, shunt, sok, whaam, zap, heapOfGold, heapOfDiamond, _pvpController, IncreaseGold)

namespace {

/// The castle point lies this far from its container: in front of the gate, at the castle's foot.
constexpr Vec3 kCastlePointOffset{0.32f, -0.32f, 0.f};

// A missing container is logged and the bare offset (0.32, -0.32) is returned, so the caller gets
// a usable point either way.
Vec3 CastlePoint(std::string_view containerTag) {
    const Ref<Object> container = FindWithTag(containerTag);
    if (!container) {
        Log::Fault(fmt::format("the battle scene has no object tagged {}", containerTag));
        return kCastlePointOffset;
    }
    return container->Position() + kCastlePointOffset;
}

}  // namespace

void GameManager::OnCreate() {
    Instance = this;
    idxWave = 0;
    _isStart = false;
    // -1 means that no result stands yet; Update and SetResult both test for it, so it has to be
    // reset before a new battle runs.
    GameStatic::SetWinOrLose(-1, false);
    soldierResources.clear();
    // The arena fights on the field of its own first stage, whatever stage the player last chose.
    const int stage = isPVPMode ? 0 : GameStatic::curStageNum;
    if (stage >= 0 && stage < static_cast<int>(levelState.size()) && levelState[stage]) {
        levelItemBase = levelState[stage];
    } else {
        Log::Fault(fmt::format("the battle scene describes no stage {}", stage));
        // An empty stage takes the place of a missing one, because StartBattle and OnGameStart
        // read levelItemBase without a null test.
        levelItemBase = std::make_shared<LevelItemBase>();
    }
    missions = Missions::Build();
    SceneTranstion = Template::Load("ui/loading") ? Template::Load("ui/loading").Instantiate() : nullptr;

    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) {
        Log::Fault("the battle scene has no pool");
        // Leaving here skips only the pools; the stage and the missions are already set.
        return;
    }
    // Unset templates are passed over, so a scene may leave visuals out. The second number is how
    // many copies the pool is asked for.
    const auto make = [&](const Template& prefab, int copies) {
        if (prefab) pool->CreatePool(prefab, copies);
    };
    for (const Template* prefab : {&navYesPrefab, &navNoPrefab, &navTargetPrefab}) make(*prefab, 5);
    make(effectCamp, 5);
    make(hpRecoverText, 10);
    make(soldierSpawnEffect, 7);
    make(monsterSpawnEffect, 7);
    for (const Template* prefab : {&effectSpeedUp, &effectWrath, &effectFreeze, &effectPoison}) make(*prefab, 6);
    make(effectLifeSteal, 5);
    make(effectExplosive, 4);
    make(effectSilent, 3);
    make(effectCry, 3);
    make(effectSnare, 5);
    for (const Template& blood : bloodEffect) make(blood, 8);
    make(goldRewardEffect, 8);
    for (const Template* prefab : {&slowEffect, &armorBreakingEffect, &stunEffect, &damageEffect}) make(*prefab, 5);
    make(buffDeffEffect, 10);
    make(supportFire, 4);
    make(supportHp, 1);
    make(supportHpEffect, 5);
    make(supportMist, 1);
    make(supportTower, 1);
    for (const Template* word : {&bzzt, &crit, &kapow, &kboom, &miss, &oof, &pow, &puff, &shunt, &sok, &whaam, &zap})
        make(*word, 3);
    make(heapOfGold, 5);
    make(heapOfDiamond, 3);
}

// The arena registers no listeners, and OnDisable tests the same flag, so isPVPMode must not
// change while the manager is enabled.
void GameManager::OnEnable() {
    if (isPVPMode) return;
    EventManager::RegisterListener(EventID::GameState::START, this, &GameManager::OnGameStart);
    EventManager::RegisterListener(EventID::CampA::UPGRADE_SUCCESS, this, &GameManager::OnUpgradeSuccessCampA);
}

void GameManager::OnDisable() {
    if (isPVPMode) return;
    EventManager::RemoveListener(EventID::GameState::START, this, &GameManager::OnGameStart);
    EventManager::RemoveListener(EventID::CampA::UPGRADE_SUCCESS, this, &GameManager::OnUpgradeSuccessCampA);
}

void GameManager::Start() {
    StartRoutine(StartBattle());
}

Routine GameManager::StartBattle() {
    walkableArea = WalkableArea::Current();
    if (!isPVPMode) {
        campAPos = CastlePoint("CampAContainer");
        campBPos = CastlePoint("CampBContainer");

        // Current and full health get the same value on both sides, so each castle starts whole.
        // The player's depends on the castle's level, the enemy's on the stage.
        const float hpA = static_cast<float>(Formula::CalcHpTowerA(GameStatic::levelCampA));
        GameStatic::SetCurrentHpCampA(hpA);
        GameStatic::SetHpCampA(hpA);
        const float hpB = static_cast<float>(Formula::CalcHpTowerB(GameStatic::curStageNum));
        GameStatic::CurrentHpCampB = hpB;
        GameStatic::HpCampB = hpB;

        enemies = levelItemBase->enemies;
        const Ref<PoolManager> pool = PoolManager::instance();
        for (const WaveGroup& wave : enemies) {
            for (const WaveItem& item : wave.waveGroup) {
                // Waves repeat their monsters, so each id is loaded once. An id without a template
                // is not stored, and is tried and logged again at its next entry.
                if (dicMonsters.contains(item.id)) continue;
                // A wave may bring a boss along, who keeps the enemy's gate until the last wave.
                Template monster = Template::Load("npc/monster/" + item.id);
                if (!monster) monster = Template::Load("npc/boss/" + item.id);
                if (!monster) {
                    Log::Fault(fmt::format("stage {} sends monster {}, which has no template", GameStatic::curStageNum,
                                           item.id));
                    continue;
                }
                // The pool is asked first, as it may already hold this template.
                if (pool && !pool->Contains(monster)) pool->CreatePool(monster, 10);
                dicMonsters.emplace(item.id, monster);
            }
        }
        IncreaseGold();
        co_await Seconds(1.f);

        // The battle begins at once on a stage without missions or in play mode 1. Otherwise only
        // the mission screen is asked for here, and START is not raised by this routine: stage
        // index 4 in mode 2 starts directly, stage index 12 in mode 2 shows its mission.
        if (MissionStage() < Missions::kFirstStage || GameStatic::curStageMode < 2) {
            EventManager::TriggerEvent(EventID::GameState::START);
        } else if (uiManager) {
            uiManager->Send("ShowMission");
        }
    }
    if (SceneTranstion) {
        SceneTranstion->Send("PrepareLoad", 0);
        // Only a normal battle whose loading object has a Dialog_Loading hands over the tutorials,
        // to be shown when the doors have opened. The arena opens the doors by message and shows
        // none.
        if (const Ref<Dialog_Loading> doors = SceneTranstion->Get<Dialog_Loading>(); doors && !isPVPMode) {
            doors->DoLoadOut(TutorialAction(*this, &GameManager::ShowStartTutorials));
        } else {
            SceneTranstion->Send("DoLoadOut");
        }
    }
}

void GameManager::ShowStartTutorials() {
    const Ref<UIManager> hud = uiManager ? uiManager->Get<UIManager>() : nullptr;
    if (!hud) return;
    // Step 2 receives the HUD's ShowTutorial as its action, so without a HUD neither step is
    // offered.
    tutorials.GetTutorial(2).Show(TutorialAction(*hud, &UIManager::ShowTutorial), nullptr, Vec2{0.f});
    hud->ShowTutorial33();
}

void GameManager::OnGameStart(const EventParam& /*param*/) {
    const Ref<PoolManager> pool = PoolManager::instance();
    // This id joins whatever the list already holds, so there is at least one free soldier to
    // load; an id listed twice is skipped by the lookup below.
    arrSoldierID.push_back("50001");
    for (const std::string& id : arrSoldierID) {
        if (dicSoldiers.contains(id)) continue;
        const Template soldier = Template::Load("npc/soldier/" + id);
        if (!soldier) {
            Log::Fault("free soldier " + id + " has no template");
            continue;
        }
        if (pool && !pool->Contains(soldier)) pool->CreatePool(soldier, 10);
        dicSoldiers.emplace(id, soldier);
    }
    // Map type 1 is a boss stage. It needs both a boss template and a stand on the map; with
    // either missing the fault is logged and the battle goes on without the boss.
    if (levelItemBase->mapType == 1) {
        const Template boss = Template::Load("npc/boss/" + levelItemBase->bossID);
        const Ref<Object> stand = mapObject ? mapObject->bossTransform : nullptr;
        if (boss && stand) {
            PoolSpawnMonster(boss, stand->Position());
        } else {
            Log::Fault("boss stage " + std::to_string(GameStatic::curStageNum) + " has no boss or no boss point");
        }
    }
    // heroSelected counts from 0 and the template ids from 90001, so selection 2 loads hero 90003.
    playerResource = Template::Load("npc/player/" + std::to_string(90001 + GameStatic::heroSelected));
    if (playerResource) {
        SpawnPlayer(false);
    } else {
        Log::Fault("hero " + std::to_string(90001 + GameStatic::heroSelected) + " has no template");
    }
    SpawnUnit();
    StartRoutine(SpawnMonsters());
    IncreaseGold();
    // The call above pays the first income at once and this timer the later ones. It names the
    // method by a string, which has to change along with the method.
    CallEvery(1.f, 1.f, "IncreaseGold");
    // Set last, so that Update leaves the mission conditions alone until the steps above are done.
    _isStart = true;
}

void GameManager::Update() {
    if (GameStatic::IsWinOrLose() != -1 || !_isStart || MissionStage() < Missions::kFirstStage) return;
    if (GameStatic::curStageMode == 2) {
        UpdateMissionPack1();
    } else if (GameStatic::curStageMode == 3) {
        UpdateMissionPack2();
    }
}

// Stage 0 is a valid override, so only a negative value falls back: with missionStage 12 and
// current stage 3 the missions are those of 12, while the castle health still follows 3.
int GameManager::MissionStage() const {
    return missionStage >= 0 ? missionStage : GameStatic::curStageNum;
}

// Mode 2 plays a single condition, which may be absent; mode 3 plays a list and ticks every entry.
// Both pass the frame's time.
void GameManager::UpdateMissionPack1() {
    const BaseMission* stage = GetMissionType(MissionStage());
    if (stage && stage->package1) stage->package1->UpdateMission(Time::Delta());
}

void GameManager::UpdateMissionPack2() {
    const BaseMission* stage = GetMissionType(MissionStage());
    if (!stage) return;
    for (const auto& condition : stage->package2) condition->UpdateMission(Time::Delta());
}

std::vector<BaseMissionType*> GameManager::PlayedPackage() const {
    const BaseMission* stage = GetMissionType(MissionStage());
    return stage ? stage->Played(GameStatic::curStageMode) : std::vector<BaseMissionType*>{};
}

// The package is gathered afresh on each call and searched in its order, so of two conditions of
// one kind the earlier is returned.
const BaseMissionType* GameManager::PlayedMission(int kind) const {
    for (const BaseMissionType* condition : PlayedPackage()) {
        if (condition->Type() == kind) return condition;
    }
    return nullptr;
}

// Only the first caller changes the result: after SetResult(1), a later SetResult(0) returns false
// and the win stays.
bool GameManager::SetResult(int won) {
    if (GameStatic::IsWinOrLose() != -1) return false;
    GameStatic::SetWinOrLose(won, true);
    return true;
}

// While kind 18 is unlocked the stored percentage is ignored. Once it is locked, a stored 40 gives
// 0.4, and the initial 0 gives 0.
float GameManager::PercentRecoverOfHero() const {
    return GetMissionStatus(18) ? 1.f : _percentRecoverOfHero / 100.f;
}

}  // namespace tv
