// `battle`: one battle of a stage at the levels a player has there, played by taps as a person would play it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

#include "battle/game_manager.hpp"
#include "campaign_save.hpp"
#include "lab.hpp"
#include "lab_game.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "state/game_static.hpp"
#include "unit_probe.hpp"
#include "units/unit_bases.hpp"

namespace tv::lab {
namespace {

/// The longest battle, in seconds of game time; a battle that lasts longer counts as lost.
constexpr double kLongestBattle = 20 * 60.0;
/// Frames between two of the player's decisions, and between two moves of the hero.
constexpr int kDecisionFrames = 30;
constexpr int kHeroFrames = 120;
/// The hero is near enough to the fight within this many world units, and is left alone.
constexpr float kNearFight = 1.2f;
/// The screen band, in shares of its size, in which the player taps the field: clear of the HUD at every edge.
constexpr float kFieldLeft = 0.2f, kFieldRight = 0.8f, kFieldTop = 0.3f, kFieldBottom = 0.72f;

/// Plays as a person would: buys the next castle level when the panel offers one, summons while the gold lasts,
/// and now and then taps the field ahead of the hero towards the nearest monster or the enemy castle, panning the
/// camera there first when it is out of view. It reads only what the screen shows.
class AutoPlayer {
public:
    AutoPlayer(LabGame& game, GameManager& manager) : game_(game), manager_(manager) {}

    /// Called between frames with the battle's frame count; acts at most once in `kDecisionFrames`. Its taps and
    /// drags take frames of their own.
    void Step(std::int64_t frame) {
        if (frame < nextDecision_) return;
        nextDecision_ = frame + kDecisionFrames;
        if (Upgrade() || Summon()) return;
        if (frame < nextHeroMove_) return;
        nextHeroMove_ = frame + kHeroFrames;
        MoveHero();
    }

private:
    static std::vector<Ref<Button>> Usable(std::string_view method) {
        std::vector<Ref<Button>> found;
        for (const Ref<Button>& button : FindAll<Button>()) {
            if (button->IsInteractable() && button->onClick.method == method) found.push_back(button);
        }
        return found;
    }

    /// The price a button shows, as a person reads it: the first of its texts that is a number, with or without a
    /// sign before it. Empty when it shows none.
    static std::optional<int> Price(const Button& button) {
        for (const Ref<Text>& text : button.object().GetAllInChildren<Text>()) {
            const std::string& shown = text->text;
            const std::size_t digits = shown.find_first_of("0123456789");
            if (digits == std::string::npos || digits > 1) continue;
            return std::atoi(shown.c_str() + digits);
        }
        return std::nullopt;
    }

    static bool Affordable(const Button& button) {
        const std::optional<int> price = Price(button);
        return price && *price <= GameStatic::CurrentGold();
    }

    bool TapButton(const Ref<Button>& button) {
        const std::optional<Vec2> at = game_.TouchPoint(button->object());
        if (!at) return false;
        game_.Tap(*at);
        return true;
    }

    /// The panel opens on a tap of the castle (or its hot key while the castle is out of view); an army's button
    /// whose price the gold pays buys the level, taking the armies in turn. A panel that offers nothing it can pay
    /// is shut again with a tap of the castle.
    bool Upgrade() {
        if (const std::vector<Ref<Button>> armies = Usable("OnCickUnlockSummon"); !armies.empty()) {
            const Ref<Button>& army = armies[static_cast<std::size_t>(GameStatic::levelCampA) % armies.size()];
            if (Affordable(*army)) return TapButton(army);
            return CastleTap();
        }
        if (GameStatic::levelCampA >= 5 || ++upgradeLooks_ % 8 != 0) return false;
        return CastleTap();
    }

    bool CastleTap() {
        if (const std::vector<Ref<Button>> hotkeys = Usable("OnClickHotKey"); !hotkeys.empty()) {
            return TapButton(hotkeys.front());
        }
        return TapWorld(manager_._campA ? Vec2(manager_._campA->Position()) : Vec2(manager_.campAPos));
    }

    /// Every other look, the first slot whose price the gold pays.
    bool Summon() {
        if (summonLooks_++ % 2 != 0) return false;
        for (const Ref<Button>& slot : Usable("OnClickSummon")) {
            if (Affordable(*slot)) return TapButton(slot);
        }
        return false;
    }

    void MoveHero() {
        const Ref<Object> hero = Hero();
        if (!hero) return;
        const Vec2 from = Vec2(hero->Position());
        Vec2 fight = Vec2(manager_.campBPos);
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<Object>& unit : manager_.listCampB) {
            const Ref<MonsterBase> monster = unit ? unit->Get<MonsterBase>() : nullptr;
            if (!monster || monster->isTower || !unit->IsActive()) continue;
            const Vec2 at = Vec2(unit->Position());
            if (const float distance = Distance(at, from); distance < nearest) {
                nearest = distance;
                fight = at;
            }
        }
        if (Distance(fight, from) < kNearFight) return;
        TapWorld(fight);
    }

    Ref<Object> Hero() const {
        for (const Ref<Object>& unit : manager_.listCampA) {
            const Ref<SoldierBase> base = unit ? unit->Get<SoldierBase>() : nullptr;
            if (base && base->isPlayer && !base->isDead && unit->IsActive()) return unit;
        }
        return nullptr;
    }

    /// Pans the camera until the point is in the field band, then taps it there (or as near as the band allows).
    bool TapWorld(Vec2 point) {
        const Vec2 size = game_.ScreenSize();
        std::optional<Vec2> at = game_.WorldToPixel(point);
        if (!at) return false;
        const float middle = size.x * 0.5f, y = size.y * 0.55f;
        if (at->x < size.x * kFieldLeft || at->x > size.x * kFieldRight) {
            const float pull = std::clamp(at->x - middle, -size.x * 0.3f, size.x * 0.3f);
            game_.Drag({middle + pull, y}, {middle - pull, y});
            at = game_.WorldToPixel(point);
        }
        game_.Tap({std::clamp(at->x, size.x * kFieldLeft, size.x * kFieldRight),
                   std::clamp(at->y, size.y * kFieldTop, size.y * kFieldBottom)});
        return true;
    }

    LabGame& game_;
    GameManager& manager_;
    std::int64_t nextDecision_ = 0, nextHeroMove_ = 0;
    int upgradeLooks_ = 0;
    int summonLooks_ = 0;
};

}  // namespace

Json Battle(const Options& options, const BattleOptions& battle) {
    const int heroIndex = battle.hero - EnumID::kFirstHero;
    if (heroIndex < 0 || heroIndex >= EnumID::kHeroCount) throw std::runtime_error("--hero takes 90001 to 90007");
    LabGame game(options);
    if (!game.world().content().Has("npc/player/" + std::to_string(battle.hero))) {
        throw std::runtime_error("hero " + std::to_string(battle.hero) + " has no template");
    }
    if (battle.drawn) game.DrawEveryFrame();

    PrepareCampaignSave(battle.stage, battle.mode, heroIndex);
    game.world().LoadSceneNow("game");
    game.Run(1);
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) throw std::runtime_error("the battle scene has no manager");

    AutoPlayer player(game, *manager);
    const std::int64_t start = Time::Frame();
    const auto played = [&] { return Time::Frame() - start; };
    while (GameStatic::IsWinOrLose() == -1 && played() < kLongestBattle * 60) {
        if (!battle.idle) player.Step(played());
        game.Run(1);
    }
    return {{"won", GameStatic::IsWinOrLose() == 1},
            {"seconds", static_cast<double>(played()) / 60.0},
            {"kills", GameStatic::TrackingEnemiesDestroyed},
            {"checksum", BattleChecksum(*manager)}};
}

}  // namespace tv::lab
