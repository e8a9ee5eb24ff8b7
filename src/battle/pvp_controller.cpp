/*
 * Carries an arena match from the placing of units to the reported result. Creation resets the
 * clock and finds the battle manager, which the start then needs to spawn both teams; the fight
 * itself opens only when the delayed StartGame raises the static isStart. After that the clock in
 * Update, the health pools drained by the two damage methods and the count of living units in
 * CheckEndPVP can each end the match. Every ending goes through an EndMatch overload into Finish,
 * and isEnd lets only the first one count.
 */
#include "battle/pvp_controller.hpp"

#include <algorithm>
#include <optional>
#include <tuple>

#include <fmt/format.h>

#include "battle/camera_manager.hpp"
#include "battle/game_manager.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "state/arena_requests.hpp"
#include "state/game_static.hpp"
#include "state/records/country_table.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(PVPController, Component, soldierPVP, playerPVP, _gameManager, _enemyHealthBar, _playerHealthBar,
             _playerAvatar, _enemyAvatar, _playerFlag, _enemyFlag, _playerName, _enemyName, _timeBatleTxt, PVPTeamLabel,
             _teamBlue, _teamRed, _dialogWin, dialogLose, posMelee, posHero, posRange, posMeleeEnemy, posHeroEnemy,
             posRangeEnemy, _loading, _camera, arenaCentre, StartGame)

namespace {

/// A soldier whose reach is below this fights in the front line.
constexpr float kMeleeReach = 1.f;
/// How far a unit may stand from its point, on x and y: the opponent's heroes, the player's heroes, soldiers.
constexpr Vec2 kEnemyHeroJitter{0.1f, 0.1f}, kHeroJitter{0.2f, 0.1f}, kSoldierJitter{0.2f, 0.2f};

// Position of the id in the table, or -1. Templates are stored in the same order as the ids, so
// hero 90003, at position 2, is built from playerPVP[2]; reordering one list without the other
// would field the wrong units.
template <std::size_t N>
int IndexOf(const std::array<int, N>& ids, int id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

/// The template of `id` in a table, or none for an id the arena does not field.
template <std::size_t N>
Template TemplateOf(const std::array<int, N>& ids, const std::vector<Template>& templates, int id) {
    // The second bound matters as well: the scene may supply fewer templates than there are ids,
    // and such an id then counts as unknown.
    const int index = IndexOf(ids, id);
    return index >= 0 && index < static_cast<int>(templates.size()) ? templates[index] : Template{};
}

/// The level of the first record of `id`, held to the arena's levels; none without a record.
template <class Record>
std::optional<int> LevelOf(const std::vector<Record>& records, int id) {
    // A stored level of 0 becomes 1 and one of 75 becomes 60. With duplicate records the later
    // ones are ignored.
    for (const Record& record : records) {
        if (static_cast<int>(record.m_id) == id) {
            return std::clamp(record.m_level, PVPController::kLowestLevel, PVPController::kHighestLevel);
        }
    }
    // Kept apart from level 1 so that the caller can tell a unit without a record from one
    // recorded at the lowest level.
    return std::nullopt;
}

/// The rune that an upload has selected, its level held to the arena's; none when it selects none.
std::optional<SeedPrefs> SelectedRune(const UserSavePVPData& upload) {
    // The rune is copied before its level is clamped, because the upload is read-only here. Level
    // 0 is allowed for a rune, unlike for a unit.
    for (const SeedPrefs& rune : upload.SeedPrefs) {
        if (rune.selected != 1) continue;
        SeedPrefs held = rune;
        held.level = std::clamp(held.level, 0, PVPController::kHighestLevel);
        return held;
    }
    return std::nullopt;
}

// Returns a reference into the player's record, so the caller must keep the shared pointer alive
// while using it. The static empty string gives a missing player something that outlives the call.
const std::string& Shown(const std::shared_ptr<const PlayerInfomation>& player, std::string PlayerInfomation::*field) {
    static const std::string none;
    return player ? (*player).*field : none;
}

void Show(const Ref<Text>& label, const std::string& text) {
    if (!label) return;
    // Names come from other players: shown as typed, never read as markup.
    label->richText = false;
    label->text = text;
}

}  // namespace

// Negative time shows as 00:00, since the last frame can carry the clock below zero; 75 seconds
// give 01:15.
std::string PVPController::ClockText(float secondsLeft) {
    const int whole = std::max(ToInt(secondsLeft), 0);
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void PVPController::OnCreate() {
    // A fight left before its end must not free the next one's units early.
    isStart = false;
    GameStatic::isPVPMode = true;
    timeBatle = kMatchSeconds;
    if (_timeBatleTxt) _timeBatleTxt->text = ClockText(timeBatle);
    // A manager assigned in the scene takes precedence over the global instance. The link back is
    // set here, before Start places any unit.
    if (!_gameManager) _gameManager = GameManager::Instance;
    if (_gameManager) _gameManager->_pvpController = this;
}

// The teams are placed at once but stay held until StartGame runs after the delay. The camera
// moves only along x, clamped to its own limits; y and z keep the scene's values.
void PVPController::Start() {
    CallAfter(kStartDelay, [this] { StartGame(); });
    PrepareForBattle();
    if (const Ref<CameraManager> camera = _camera ? _camera->Get<CameraManager>() : nullptr) {
        const Vec3 at = _camera->Position();
        _camera->SetPosition(Vec3{std::clamp(arenaCentre, camera->minX, camera->maxX), at.y, at.z});
    }
}

// The flag is static and outlives this controller, so leaving the scene in mid-fight has to lower
// it.
void PVPController::OnDestroy() {
    isStart = false;
}

// Names and pictures are filled in before the manager is checked, so they appear even when no unit
// can be placed. Field uses the manager unchecked and relies on the early return here.
void PVPController::PrepareForBattle() {
    const PVPSides both = Sides();
    SettingUIPVP();
    if (!_gameManager) {
        Log::Fault(object().Path() + ": the arena needs its battle manager");
        return;
    }
    PVPFormationHistory opponent, player;
    if (both.enemyTeam) {
        // An opponent without an upload still gets an empty one. A null pointer would make
        // PlaceTeam read the local player's records and give the opponent those levels.
        static const UserSavePVPData kNoRecords;
        PlaceTeam(*both.enemyTeam, true, both.enemyUnits ? both.enemyUnits.get() : &kNoRecords, opponent);
    }
    if (both.myTeam) PlaceTeam(*both.myTeam, false, nullptr, player);
    _playerFormation = std::move(player);
    _opponentFormation = std::move(opponent);
}

/// The opponent's levels come from its upload (`records`), the player's from the player's own records.
void PVPController::PlaceTeam(const TeamFormation& team, bool enemy, const UserSavePVPData* records,
                              PVPFormationHistory& history) {
    // Ids and levels are pushed in pairs, which keeps the two lists parallel. It is called only
    // for a unit that has a record; one without fights at level 1 and adds no entry.
    const auto note = [&history](int id, int level) {
        history.idSoldier.push_back(std::to_string(id));
        history.levelSoldier.push_back(level);
    };
    // The opponent's units take the rune of its upload; the player's take the player's own.
    const std::optional<SeedPrefs> rune = records ? SelectedRune(*records) : std::nullopt;
    // Heroes use the point with their own index in the team, so one that is left out leaves its
    // place empty and the others do not move up.
    const std::vector<Vec2>& heroPoints = enemy ? posHeroEnemy : posHero;
    for (std::size_t i = 0; i < team.heroFormation.size(); ++i) {
        const int id = team.heroFormation[i].m_ID;
        const Template prefab = TemplateOf(arrIDHero, playerPVP, id);
        if (!prefab || i >= heroPoints.size()) {
            Log::Write(fmt::format("The arena leaves out hero {}: no such hero or no place for it", id));
            continue;
        }
        const std::optional<int> level = records ? LevelOf(records->HeroPrefs, id) : LevelOf(GameStatic::HeroPrefs, id);
        if (level) note(id, *level);
        Field(prefab, enemy, level.value_or(kLowestLevel), heroPoints[i], enemy ? kEnemyHeroJitter : kHeroJitter, rune);
    }
    // Soldiers share points by line rather than by team index, and a counter advances only when a
    // soldier is fielded. Melee, ranged, melee therefore take melee point 0, ranged point 0 and
    // melee point 1.
    Counters used;
    const std::vector<Vec2>& melee = enemy ? posMeleeEnemy : posMelee;
    const std::vector<Vec2>& ranged = enemy ? posRangeEnemy : posRange;
    for (const SoldierFormation& soldier : team.soldierFormation) {
        const int id = soldier.m_ID;
        const Template prefab = TemplateOf(arrIDSoldier, soldierPVP, id);
        // The reach is known only from the soldier's own data, so an inactive instance is made to
        // read it and destroyed before the real unit is spawned. A soldier without that data
        // counts as ranged.
        const Ref<Object> probe = prefab ? prefab.InstantiateInactive() : nullptr;
        const Ref<SoldierController> kind = probe ? probe->Get<SoldierController>() : nullptr;
        const bool front = kind && kind->datable && kind->datable->atkRange < kMeleeReach;
        if (probe) probe->Destroy();
        std::size_t& next = front ? used.melee : used.ranged;
        const std::vector<Vec2>& points = front ? melee : ranged;
        if (!kind || next >= points.size()) {
            Log::Write(fmt::format("The arena leaves out soldier {}: no such soldier or no place for it", id));
            continue;
        }
        const std::optional<int> level =
            records ? LevelOf(records->SoldierPrefs, id) : LevelOf(GameStatic::SoldierPrefs, id);
        if (level) note(id, *level);
        Field(prefab, enemy, level.value_or(kLowestLevel), points[next++], kSoldierJitter, rune);
    }
}

// Spawns one unit and gives it its side mark, rune and level. Returns null when the manager spawns
// nothing.
Ref<Object> PVPController::Field(const Template& prefab, bool enemy, int level, Vec2 point, Vec2 jitter,
                                 const std::optional<SeedPrefs>& rune) {
    // Depth comes from the point's y before the jitter. A player's hero at point (3, 1) lands at x
    // 2.8 to 3.2 and y 0.9 to 1.1, with z exactly 1.
    const Vec3 at{point.x + Random::Range(-jitter.x, jitter.x), point.y + Random::Range(-jitter.y, jitter.y), point.y};
    const Ref<Object> unit = _gameManager->SpawnSoldier(prefab, at, 0.f, enemy);
    if (!unit) return nullptr;
    if (PVPTeamLabel) {
        const Ref<Object> label = PVPTeamLabel.Instantiate(unit);
        label->SetLocalPosition(Vec3{0.f});
        if (const Ref<SpriteRenderer> mark = label->GetInChildren<SpriteRenderer>()) {
            mark->sprite = enemy ? _teamRed : _teamBlue;
        }
    }
    if (const Ref<SoldierBase> base = unit->Get<SoldierBase>()) base->runePVP = rune;
    // Level and facing are set on whichever controller the unit carries, the hero's being tried
    // first. Only the opponent's units are flipped.
    if (const Ref<PlayerController> hero = unit->Get<PlayerController>()) {
        hero->isEnemy = enemy;
        hero->levelPVP = level;
        hero->_pvpController = this;
        if (enemy) hero->Flip();
    } else if (const Ref<SoldierController> soldier = unit->Get<SoldierController>()) {
        soldier->levelPVP = level;
        if (enemy) soldier->Flip();
    }
    return unit;
}

// A missing player gets an empty name, while the avatar and flag already in the scene are left
// alone.
void PVPController::SettingUIPVP() {
    const PVPSides both = Sides();
    Show(_playerName, Shown(both.player, &PlayerInfomation::name));
    Show(_enemyName, Shown(both.enemy, &PlayerInfomation::name));
    for (const auto& [player, avatar, flag] :
         {std::tuple{both.player, _playerAvatar, _playerFlag}, std::tuple{both.enemy, _enemyAvatar, _enemyFlag}}) {
        if (!player) continue;
        if (avatar && !player->avatar.empty()) ArenaPictures::LoadAvatar(object(), avatar, player->avatar);
        if (flag) ArenaPictures::Load(object(), flag, CountryTable::FlagPath(player->country));
    }
}

void PVPController::StartGame() {
    // The delayed call can arrive after the match has ended; without this test it would raise
    // isStart again.
    if (isEnd) return;
    SoundManager::Play("BattleStartSFX");
    isStart = true;
    // A team that fields nobody has lost before the first blow.
    if (_gameManager && _gameManager->listPVPPlayer.empty()) {
        EndMatch(false);
    } else if (_gameManager && _gameManager->listPVPEnemy.empty()) {
        EndMatch(true);
    }
}

// The clock stands still until isStart is raised and stops again when Finish lowers it. During the
// start delay it holds the full 90 seconds, so the time-out test below cannot fire early.
void PVPController::Update() {
    if (isStart && timeBatle > 0.f) {
        timeBatle -= Time::Delta();
        if (_timeBatleTxt) _timeBatleTxt->text = ClockText(timeBatle);
    }
    if (timeBatle <= 0.f && !isEnd) EndMatch();
}

// The pool is lowered first and the bar shows the share left: 250 lost out of 1000 gives a fill of
// 0.75. A negative amount raises the pool, with no upper limit applied here.
void PVPController::MakeDamageEnemy(float amount) {
    if (isEnd) return;
    healthCurrentEnemy -= amount;
    if (_enemyHealthBar) _enemyHealthBar->fill = healthCurrentEnemy / healthEnemy;
    // The result is not passed on but judged from the shares: an opponent at 0 of 1000 against a
    // player at 300 of 1200 compares 0 with 0.25, a win.
    if (ToInt(healthCurrentEnemy) <= 0) EndMatch();
}

void PVPController::MakeDamagePlayer(float amount) {
    if (isEnd) return;
    healthCurrentPlayer -= amount;
    if (_playerHealthBar) _playerHealthBar->fill = healthCurrentPlayer / healthPlayer;
    if (ToInt(healthCurrentPlayer) <= 0) EndMatch();
}

// Counts the living by tag, "Soldier" for the player's side and "Monster" for the opponent's.
// Objects with neither controller are not counted. Since the player's side is tested first, both
// teams falling together is a loss.
void PVPController::CheckEndPVP() {
    const auto count = [](std::string_view tag) {
        int living = 0;
        for (const Ref<Object>& unit : FindAllWithTag(tag)) {
            if (const Ref<PlayerController> hero = unit->Get<PlayerController>()) {
                living += hero->isDead ? 0 : 1;
            } else if (const Ref<SoldierController> soldier = unit->Get<SoldierController>()) {
                living += soldier->isDead ? 0 : 1;
            }
        }
        return living;
    };
    if (count("Soldier") == 0) {
        EndMatch(false);
    } else if (count("Monster") == 0) {
        EndMatch(true);
    }
}

// Compares shares rather than hit points, so teams of different size are judged alike: 400 of 1000
// left beats 500 of 2000, 0.4 against 0.25.
void PVPController::EndMatch() {
    if (isEnd) return;
    // Equal shares, a fight where nobody was hurt included, are a loss.
    const float theirs = healthCurrentEnemy / healthEnemy, mine = healthCurrentPlayer / healthPlayer;
    Finish(theirs < mine);
}

void PVPController::EndMatch(bool won) {
    if (isEnd) return;
    Finish(won);
}

// Both flags change before anything else is called, so an EndMatch reached from the calls below
// returns at once instead of finishing a second time.
void PVPController::Finish(bool won) {
    isStart = false;
    isEnd = true;
    isWin = won;
    // The battle's own end stops the heroes where they stand.
    GameStatic::SetWinOrLose(won ? 1 : 0, false);
    const Ref<Object>& shown = won ? _dialogWin : dialogLose;
    if (shown) shown->SetActive(true);
    Report(won);
}

}  // namespace tv
