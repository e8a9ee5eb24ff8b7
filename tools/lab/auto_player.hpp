#pragma once

#include <cstdint>
#include <optional>

#include "lab_game.hpp"

namespace tv {
class BaseMissionType;
class Button;
class GameManager;
}  // namespace tv

namespace tv::lab {

/// Plays a battle as a person would: buys the next castle level when the panel offers one it can pay, summons
/// while the gold lasts, and now and then taps the field ahead of the hero towards the nearest monster or the enemy
/// castle, panning the camera there first when it is out of view. It reads only what the screen shows.
class AutoPlayer {
public:
    AutoPlayer(LabGame& game, GameManager& manager) : game_(game), manager_(manager) {}

    /// Also uses the hero's skills as they come ready, each on the nearest monster.
    bool useSkills = false;
    /// Sends the hero at the nearest enemy tower while one stands, as a person would when towers are to be razed.
    bool huntTowers = false;
    /// A condition that asks for gold in hand: while it runs the player calls no one, and buys a castle level only
    /// when the purse is full, as a person saving up would.
    const BaseMissionType* saveGoldFor = nullptr;

    /// Called between frames with the battle's frame count; acts at most twice a second. Its taps and drags take
    /// frames of their own.
    void Step(std::int64_t frame);

    /// Plays until the battle is decided or `seconds` of game time have passed; the frames played.
    std::int64_t PlayOut(double seconds);

private:
    bool Saving() const;
    bool Upgrade();
    bool CastleTap();
    bool Summon();
    bool UseSkill();
    void MoveHero();
    Ref<Object> Hero() const;
    std::optional<Vec2> NearestMonster() const;
    bool TapButton(const Ref<Button>& button);
    bool TapWorld(Vec2 point);

    LabGame& game_;
    GameManager& manager_;
    std::int64_t nextDecision_ = 0, nextHeroMove_ = 0;
    int upgradeLooks_ = 0;
    int summonLooks_ = 0;
    int skillLooks_ = 0;
};

}  // namespace tv::lab
