#pragma once

#include <cstdint>

#include "lab_game.hpp"

namespace tv {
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

    /// Called between frames with the battle's frame count; acts at most twice a second. Its taps and drags take
    /// frames of their own.
    void Step(std::int64_t frame);

    /// Plays until the battle is decided or `seconds` of game time have passed; the frames played.
    std::int64_t PlayOut(double seconds);

private:
    bool Upgrade();
    bool CastleTap();
    bool Summon();
    void MoveHero();
    Ref<Object> Hero() const;
    bool TapButton(const Ref<Button>& button);
    bool TapWorld(Vec2 point);

    LabGame& game_;
    GameManager& manager_;
    std::int64_t nextDecision_ = 0, nextHeroMove_ = 0;
    int upgradeLooks_ = 0;
    int summonLooks_ = 0;
};

}  // namespace tv::lab
