#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class GameManager;
class Image;
class Text;

/// What an arena fight is fought between: both players as the server keeps them, both teams and the opponent's
/// uploaded units. Any of them may be missing; a missing team fields nobody.
struct PVPSides {
    std::shared_ptr<const PlayerInfomation> player, enemy;
    std::shared_ptr<const TeamFormation> myTeam, enemyTeam;
    std::shared_ptr<const UserSavePVPData> enemyUnits;
};

/// The arena battle's controller. It places both teams as ordinary battle units marked by side, holds them still
/// for the start delay, then runs the 90 s clock and the two teams' health pools, which every unit feeds, and ends
/// the match once: when a pool runs dry, a team has nobody standing, or the clock runs out.
///
/// The opponent's upload is not trusted: a unit whose id the arena does not know, or for which no place is left, is
/// left out; levels are held to 1..60, and a unit without a record fights at level 1. The opponent's units take the
/// rune its upload selects, and none without one. A team that fields nobody
/// loses when the fight begins, the player's first: an empty match is a loss.
class PVPController : public Component {
public:
    static constexpr float kMatchSeconds = 90.f;
    static constexpr float kStartDelay = 5.f;
    static constexpr int kLowestLevel = 1, kHighestLevel = 60;

    /// Hit points the enemy team lost (negative: healed).
    virtual void MakeDamageEnemy(float amount);
    /// Hit points the player's team lost (negative: healed).
    virtual void MakeDamagePlayer(float amount);
    /// Ends the match with the result given, unless it has ended.
    virtual void EndMatch(bool isWin);
    /// Ends the match by the pools: a win only when the opponent's share left is strictly below the player's.
    void EndMatch();
    /// Ends the match once a team has no living unit, the player's first.
    virtual void CheckEndPVP();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Builds both teams and the screen; once, at the scene's start.
    void PrepareForBattle();
    /// Frees the units, at the end of the start delay.
    void StartGame();
    void SettingUIPVP();

    /// `mm:ss` of the whole seconds left.
    static std::string ClockText(float secondsLeft);

    // Scene data.
    std::vector<Template> soldierPVP;  ///< By the position of the id in `arrIDSoldier`; a missing one is unknown.
    std::vector<Template> playerPVP;   ///< By the position of the id in `arrIDHero`.
    Ref<GameManager> _gameManager;
    Ref<Image> _enemyHealthBar, _playerHealthBar;
    Ref<Image> _playerAvatar, _enemyAvatar;  ///< Keep the scene's picture until the player's own comes.
    Ref<Image> _playerFlag, _enemyFlag;      ///< Likewise, for the players' flags.
    Ref<Text> _playerName, _enemyName;
    Ref<Text> _timeBatleTxt;
    Template PVPTeamLabel;  ///< The side mark under every unit; its renderer takes the team's sprite.
    Sprite _teamBlue, _teamRed;
    Ref<Object> _dialogWin, dialogLose;
    /// Where the player's and the opponent's units stand: heroes by their place in the team, soldiers of a reach
    /// below 1 at the next melee point, the others at the next ranged point.
    std::vector<Vec2> posMelee, posHero, posRange, posMeleeEnemy, posHeroEnemy, posRangeEnemy;
    Template _loading;  ///< The wait view of the report.
    Ref<Object> _camera;
    float arenaCentre = 0.f;  ///< Where the camera looks at first, along the lane.

    // The match.
    float timeBatle = kMatchSeconds;
    bool isEnd = false;
    static inline bool isStart = false;  ///< The fight has begun; units search, attack and use skills only then.
    /// Full and current hit points of each team, which every unit adds itself to at its first frame.
    float healthEnemy = 0.f, healthCurrentEnemy = 0.f, healthPlayer = 0.f, healthCurrentPlayer = 0.f;
    /// Both teams as fielded, for the history: heroes then soldiers, in team order.
    PVPFormationHistory _playerFormation, _opponentFormation;
    /// Whether the player won; set at the end.
    bool isWin = false;

    static constexpr std::array<int, 7> arrIDHero{90001, 90002, 90003, 90004, 90005, 90006, 90007};
    static constexpr std::array<int, 18> arrIDSoldier{61001, 61002, 61003, 61004, 61005, 62001, 62002, 62003, 62004,
                                                      62005, 62006, 62007, 62008, 63001, 63002, 63003, 63004, 63005};

protected:
    /// What the fight is between; the arena hands it in before the scene starts.
    virtual PVPSides Sides() const { return sides; }
    /// Tells the server of the result, once, after the end dialog is shown.
    virtual void Report(bool /*won*/) {}

public:
    /// The two sides, for a fight set up by hand.
    PVPSides sides;

private:
    struct Counters {
        std::size_t melee = 0, ranged = 0;
    };
    void PlaceTeam(const TeamFormation& team, bool enemy, const UserSavePVPData* records, PVPFormationHistory& history);
    Ref<Object> Field(const Template& prefab, bool enemy, int level, Vec2 point, Vec2 jitter,
                      const std::optional<SeedPrefs>& rune);
    void Finish(bool won);
};

}  // namespace tv
