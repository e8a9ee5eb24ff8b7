// `roster`: every unit of the game fights in turn in the middle of the first stage's field, against a sturdy
// opponent of the other side, and the lab names those that never hurt it and those that never got going. A tower
// stands in the middle with its opponent held in its reach; a tower that calls monsters out is judged by them.
// With `--pvp` each unit that an arena team can field fights again on each of the two teams, as the arena sets it up.

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "battle/game_manager.hpp"
#include "battle/pvp_controller.hpp"
#include "battle/walkable_draw.hpp"
#include "campaign_save.hpp"
#include "lab.hpp"
#include "lab_game.hpp"
#include "platform/animation/animator.hpp"
#include "state/game_static.hpp"
#include "unit_probe.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"
#include "units/unit_bases.hpp"

namespace tv::lab {
namespace {

/// A fair time to show what a unit does, in frames; a unit that has shown all of it earlier is let go.
constexpr int kTrialFrames = 30 * 60;
constexpr int kLeastFrames = 8 * 60;
/// Frames between two looks at a unit's brain: a brain that shows the same at two looks has frozen.
constexpr int kLookFrames = 4 * 60;
/// World units that count as a move, and the distance at which the two fighters start, each half of it off the
/// field's middle.
constexpr float kMoved = 0.25f;
constexpr float kApart = 8.f;
/// How far from a tower its opponent is held: within every tower's reach, and far enough to the left of the enemy's
/// mortar for it to lob at.
constexpr float kTowerApart = 1.8f;
/// Hit points that no fight of the trial can take away.
constexpr float kSturdy = 1e6f;
/// The opponents: the camp's first soldier for the monsters, the first stage's first monster for the rest.
constexpr const char* kSoldierOpponent = "npc/soldier/50001";
constexpr const char* kMonsterOpponent = "npc/monster/11001";
/// The level both arena teams fight at: the floor the camp gives its soldiers early on.
constexpr int kArenaLevel = 30;

struct Unit {
    std::string id, path;
    bool monster = false;
    bool tower = false;
    bool camp = false;  ///< A camp soldier, which no arena team fields.
};

/// Every hero, soldier, monster and tower under `npc/`, but the family bases.
std::vector<Unit> Units(const Content& content) {
    std::vector<Unit> units;
    for (const std::string& path : content.List("npc")) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.starts_with('_')) continue;
        const Ref<Object> copy = Template::Load(path).InstantiateInactive();
        const Ref<UnitBase> base = copy->Get<UnitBase>();
        const Ref<SoldierBase> soldier = copy->Get<SoldierBase>();
        if (base) {
            units.push_back(
                {name, path, static_cast<bool>(copy->Get<MonsterBase>()), base->isTower, soldier && soldier->isUnit});
        }
        copy->Destroy();
    }
    return units;
}

/// What was seen of one unit in its trial.
struct Watch {
    float damage = 0.f;
    bool moved = false;
    int attacksFinished = 0;
    bool frozen = false;
};

/// Where a unit fights its trial: on its own side of a campaign battle, or on either team of an arena fight.
enum class Side { Own, ArenaPlayer, ArenaEnemy };

/// One unit against one opponent. The field holds only the two (and the castles): every other unit the battle
/// brings is taken off as it comes.
class Trial {
public:
    Trial(LabGame& game, GameManager& manager, const Unit& unit, Side side)
        : game_(game), manager_(manager), unit_(unit), side_(side) {}

    Watch Run() {
        ClearField();
        const Vec2 middle = Mix(Vec2(manager_.campAPos), Vec2(manager_.campBPos), 0.5f);
        // The unit stands on its own side of the middle; the arena's player team on the left, its enemy team on the
        // right.
        const bool onLeft = UnitOnLeft();
        const float offset = kApart * 0.5f;
        // A tower and its opponent stand exactly where they are put, at their distance on the lane's middle line.
        const Vec2 unitAt =
            unit_.tower ? middle
                        : DrawWalkableNear(manager_.walkableArea.get(), middle + Vec2{onLeft ? -offset : offset, 0.f});
        self_ = Place(Template::Load(unit_.path), unitAt, unit_.monster, side_ == Side::ArenaEnemy);
        if (!self_) throw std::runtime_error(unit_.path + " could not be placed on the field");
        start_ = Vec2(self_->Position());
        PlaceOpponent();

        Watch watch;
        for (int frame = 0; frame < kTrialFrames; ++frame) {
            game_.Run(1);
            ClearField();
            // A tower's opponent is held where it stands, in the tower's reach.
            if (unit_.tower && opponent_) opponent_->SetPosition(Vec3{opponentAt_, opponentAt_.y});
            if (unit_.tower) watch.moved = true;
            if (frame == 2) MakeSturdy();
            if (frame < 2) continue;
            Look(frame, watch);
            if (frame >= kLeastFrames && watch.damage > 0.f && watch.moved && watch.attacksFinished > 0) break;
        }
        Remove(self_);
        Remove(opponent_);
        return watch;
    }

private:
    bool Arena() const { return side_ != Side::Own; }
    bool UnitOnLeft() const { return Arena() ? side_ == Side::ArenaPlayer : !unit_.monster; }

    /// Places a unit of either side: a monster through the pool, a soldier or hero as the spawner places it. In the
    /// arena each joins its team as the arena's controller would have it, before its first frame.
    Ref<Object> Place(const Template& prefab, Vec2 at, bool monster, bool arenaEnemy) {
        if (!prefab) return nullptr;
        const Vec3 position{at, at.y};
        // Towers stand on the map rather than coming from the pool, and join their side by themselves.
        if (unit_.tower && prefab == Template::Load(unit_.path)) return prefab.Instantiate(position);
        if (monster) return manager_.PoolSpawnMonster(prefab, position);
        const Ref<Object> unit = manager_.SpawnSoldier(prefab, position, 0.f, arenaEnemy);
        if (!unit || !Arena()) return unit;
        // The spawner signs soldiers up; a hero gets its team and the fight's controller from the arena.
        if (const Ref<PlayerController> hero = unit->Get<PlayerController>()) {
            hero->isEnemy = arenaEnemy;
            hero->_pvpController = manager_._pvpController;
            hero->levelPVP = kArenaLevel;
        }
        if (const Ref<SoldierController> soldier = unit->Get<SoldierController>()) soldier->levelPVP = kArenaLevel;
        return unit;
    }

    void PlaceOpponent() {
        const Vec2 middle = Mix(Vec2(manager_.campAPos), Vec2(manager_.campBPos), 0.5f);
        const bool opponentMonster = !unit_.monster && !Arena();
        const bool onLeft = !UnitOnLeft();
        const float apart = unit_.tower ? kTowerApart : kApart * 0.5f;
        const Vec2 wanted = middle + Vec2{onLeft ? -apart : apart, 0.f};
        const Vec2 at = unit_.tower ? wanted : DrawWalkableNear(manager_.walkableArea.get(), wanted);
        opponentAt_ = at;
        opponent_ = Place(Template::Load(opponentMonster ? kMonsterOpponent : kSoldierOpponent), at, opponentMonster,
                          side_ == Side::ArenaPlayer);
        if (!opponent_) throw std::runtime_error("the roster's opponent could not be placed");
        opponentHp_ = -1.f;
    }

    void MakeSturdy() {
        for (const Ref<Object>& fighter : {self_, opponent_}) {
            if (fighter) SetHitPoints(*fighter, kSturdy);
        }
    }

    void Look(int frame, Watch& watch) {
        if (!self_ || !self_->IsActive()) return;
        watch.damage += static_cast<float>(called_);
        called_ = 0;
        if (Distance(Vec2(self_->Position()), start_) > kMoved) watch.moved = true;

        // Damage: what the opponent lost, and what the castle of the other side lost.
        if (const std::optional<UnitReading> opponent = opponent_ ? ReadUnit(*opponent_) : std::nullopt) {
            if (opponentHp_ >= 0.f && opponent->hp < opponentHp_) watch.damage += opponentHp_ - opponent->hp;
            opponentHp_ = opponent->hp;
        }
        // Both castles are made whole again at every look; in the arena only the other team counts.
        if (Arena()) {
        } else if (unit_.monster) {
            watch.damage += std::max(GameStatic::HpCampA() - GameStatic::CurrentHpCampA(), 0.f);
        } else {
            watch.damage += std::max(GameStatic::HpCampB - GameStatic::CurrentHpCampB, 0.f);
        }
        if (GameStatic::CurrentHpCampA() < GameStatic::HpCampA()) GameStatic::SetCurrentHpCampA(GameStatic::HpCampA());
        GameStatic::CurrentHpCampB = GameStatic::HpCampB;

        // An attack is finished when its clip has run to its end and another state follows.
        if (const Ref<Animator> animator = self_->Get<Animator>()) {
            const std::string state(animator->CurrentState());
            if (state != clip_) {
                if (IsAttack(clip_) && clipEnd_ >= 0.9f) ++watch.attacksFinished;
                clip_ = state;
                clipEnd_ = 0.f;
            }
            clipEnd_ = std::max(clipEnd_, animator->NormalizedTime());
            if (frame % kLookFrames == 0) {
                const std::optional<UnitReading> reading = ReadUnit(*self_);
                const Brain brain{state, animator->NormalizedTime(), reading ? reading->state : -1,
                                  Vec2(self_->Position())};
                if (brain == lastBrain_) watch.frozen = true;
                lastBrain_ = brain;
            }
        }
    }

    /// The clips of the rigs' blows and special moves: "attack", "attack2", "atk1".., "skill1"...
    static bool IsAttack(std::string_view state) {
        return state.starts_with("atk") || state.starts_with("attack") || state.starts_with("skill");
    }

    /// Takes every walking unit but the two fighters off the field, and brings a fallen opponent back.
    void ClearField() {
        for (std::vector<Ref<Object>>* side :
             {&manager_.listCampA, &manager_.listCampB, &manager_.listPVPPlayer, &manager_.listPVPEnemy}) {
            std::erase_if(*side, [this, side](const Ref<Object>& unit) {
                if (!unit) return true;
                const Ref<UnitBase> base = unit->Get<UnitBase>();
                if (!base || base->isTower || unit == self_ || unit == opponent_) return false;
                // On a field without waves, what comes out on a tower's side was called by the tower.
                if (unit_.tower && side == (unit_.monster ? &manager_.listCampB : &manager_.listCampA)) ++called_;
                base->Destroy();
                return true;
            });
        }
        if (opponent_ && !opponent_->IsActive()) PlaceOpponent();
    }

    void Remove(Ref<Object>& unit) {
        if (!unit) return;
        if (const Ref<UnitBase> base = unit->Get<UnitBase>()) base->Destroy();
        if (unit_.tower && unit == self_) unit->Destroy();
        for (std::vector<Ref<Object>>* side :
             {&manager_.listCampA, &manager_.listCampB, &manager_.listPVPPlayer, &manager_.listPVPEnemy}) {
            std::erase(*side, unit);
        }
        unit = nullptr;
    }

    struct Brain {
        std::string clip;
        float time = -1.f;
        int state = -1;
        Vec2 at{0.f};
        bool operator==(const Brain&) const = default;
    };

    LabGame& game_;
    GameManager& manager_;
    const Unit& unit_;
    Side side_;
    Ref<Object> self_, opponent_;
    Vec2 start_{0.f}, opponentAt_{0.f};
    int called_ = 0;
    float opponentHp_ = -1.f;
    std::string clip_;
    float clipEnd_ = 0.f;
    Brain lastBrain_;
};

/// The first stage, set up and started, with no waves to come.
Ref<GameManager> PrepareArena(LabGame& game) {
    PrepareCampaignSave(1, 1, 0);
    game.world().LoadSceneNow("game");
    game.Run(2);
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) throw std::runtime_error("the battle scene has no manager");
    game.RunSeconds(0.5);
    manager->enemies.clear();
    game.RunSeconds(1.5);
    return manager;
}

/// Whether the unit fights: through an attack component, or as a tower through its own controller. A walking unit
/// without an attack component is only asked to walk, never to hurt or finish an attack.
bool Fights(const Unit& unit) {
    const Ref<Object> copy = Template::Load(unit.path).InstantiateInactive();
    const Ref<UnitBase> base = copy->Get<UnitBase>();
    const bool fights = copy->Get<IAttack>() || (base && base->isTower);
    copy->Destroy();
    return fights;
}

}  // namespace

Json Roster(const Options& options, bool pvp) {
    LabGame game(options);
    const std::vector<Unit> units = Units(game.world().content());
    const Ref<GameManager> manager = PrepareArena(game);

    Json ids = Json::array(), harmless = Json::array(), stuck = Json::array();
    // Each finding is told on the error stream with what was seen, for the unit's developer.
    const auto judge = [&](const Watch& watch, const std::string& name, bool fights = true) {
        if (fights && watch.damage <= 0.f) {
            harmless.push_back(name);
            std::cerr << name << ": dealt no damage\n";
        }
        const bool idle = fights && watch.attacksFinished == 0;
        if (!watch.moved || idle || watch.frozen) {
            stuck.push_back(name);
            std::cerr << name << ":" << (watch.moved ? "" : " never moved") << (idle ? " never finished an attack" : "")
                      << (watch.frozen ? " froze" : "") << '\n';
        }
    };
    for (const Unit& unit : units) {
        ids.push_back(unit.id);
        GameStatic::isPVPMode = false;
        judge(Trial(game, *manager, unit, Side::Own).Run(), unit.id, Fights(unit));
    }
    if (pvp) {
        // In the arena only heroes, legend soldiers and what they bring fight; each takes either team's side against
        // a camp soldier on the other, on the first stage's field, with an arena controller holding the teams' pools
        // and the fight begun as it would begin it.
        manager->_pvpController = manager->object().Add<PVPController>();
        // Trials, not a match: no pool or death ends them.
        manager->_pvpController->isEnd = true;
        GameStatic::isPVPMode = true;
        PVPController::isStart = true;
        for (const Unit& unit : units) {
            if (unit.monster || unit.tower || unit.camp) continue;
            judge(Trial(game, *manager, unit, Side::ArenaPlayer).Run(), unit.id + "/pvp");
            judge(Trial(game, *manager, unit, Side::ArenaEnemy).Run(), unit.id + "/pvp-enemy");
        }
        manager->_pvpController->Remove();
        manager->_pvpController = nullptr;
        PVPController::isStart = false;
        GameStatic::isPVPMode = false;
    }
    return {{"units", ids}, {"harmless", harmless}, {"stuck", stuck}};
}

}  // namespace tv::lab
