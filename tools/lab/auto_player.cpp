#include "auto_player.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "battle/game_manager.hpp"
#include "battle/missions.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "state/game_static.hpp"
#include "units/player_controller.hpp"
#include "units/unit_bases.hpp"

namespace tv::lab {
namespace {

/// Frames between two of the player's decisions, and between two moves of the hero.
constexpr int kDecisionFrames = 30;
constexpr int kHeroFrames = 120;
/// Looks between two openings of the castle panel.
constexpr int kPanelLooks = 8;
/// Looks between two tries of a hero skill.
constexpr int kSkillLooks = 6;
/// While saving up, the share of the purse still spent to hold the field; what comes in above it is kept.
constexpr float kSpentWhileSaving = 1.f / 3.f;
/// The hero is near enough to the fight within this many world units, and is left alone.
constexpr float kNearFight = 1.2f;
/// The screen band, in shares of its size, in which the player taps the field: clear of the HUD at every edge.
constexpr float kFieldLeft = 0.2f, kFieldRight = 0.8f, kFieldTop = 0.3f, kFieldBottom = 0.72f;
/// The longest drag of the camera, as a share of the screen's width.
constexpr float kLongestPull = 0.3f;

std::vector<Ref<Button>> Usable(std::string_view method) {
    std::vector<Ref<Button>> found;
    for (const Ref<Button>& button : FindAll<Button>()) {
        if (button->IsInteractable() && button->onClick.method == method) found.push_back(button);
    }
    return found;
}

/// The price a button shows, as a person reads it: the first of its texts that is a number, with or without a sign
/// before it. Empty when it shows none.
std::optional<int> Price(const Button& button) {
    for (const Ref<Text>& text : button.object().GetAllInChildren<Text>()) {
        const std::string& shown = text->text;
        const std::size_t digits = shown.find_first_of("0123456789");
        if (digits == std::string::npos || digits > 1) continue;
        return std::atoi(shown.c_str() + digits);
    }
    return std::nullopt;
}

bool Affordable(const Button& button) {
    const std::optional<int> price = Price(button);
    return price && *price <= GameStatic::CurrentGold();
}

}  // namespace

void AutoPlayer::Step(std::int64_t frame) {
    if (frame < nextDecision_) return;
    nextDecision_ = frame + kDecisionFrames;
    if (Saving() &&
        static_cast<float>(GameStatic::CurrentGold()) >= static_cast<float>(GameStatic::Gold) * kSpentWhileSaving) {
        if ((GameStatic::CurrentGold() >= GameStatic::Gold && Upgrade()) || UseSkill()) return;
    } else if (Upgrade() || Summon() || UseSkill()) {
        return;
    }
    if (frame < nextHeroMove_) return;
    nextHeroMove_ = frame + kHeroFrames;
    MoveHero();
}

/// The gold condition still runs while it is neither met nor out of time.
bool AutoPlayer::Saving() const {
    return saveGoldFor && !saveGoldFor->HasComplete() && saveGoldFor->Progress() > 0.f;
}

std::int64_t AutoPlayer::PlayOut(double seconds) {
    const std::int64_t start = Time::Frame();
    const auto played = [&] { return Time::Frame() - start; };
    while (GameStatic::IsWinOrLose() == -1 && played() < seconds * 60) {
        Step(played());
        game_.Run(1);
    }
    return played();
}

bool AutoPlayer::TapButton(const Ref<Button>& button) {
    const std::optional<Vec2> at = game_.TouchPoint(button->object());
    if (!at) return false;
    game_.Tap(*at);
    return true;
}

/// The panel opens on a tap of the castle (or its hot key while the castle is out of view); an army's button whose
/// price the gold pays buys the level, the armies taken in turn. A panel that offers nothing it can pay is shut.
bool AutoPlayer::Upgrade() {
    if (const std::vector<Ref<Button>> armies = Usable("OnCickUnlockSummon"); !armies.empty()) {
        const Ref<Button>& army = armies[static_cast<std::size_t>(GameStatic::levelCampA) % armies.size()];
        if (Affordable(*army)) return TapButton(army);
        return CastleTap();
    }
    if (GameStatic::levelCampA >= 5 || ++upgradeLooks_ % kPanelLooks != 0) return false;
    return CastleTap();
}

bool AutoPlayer::CastleTap() {
    if (const std::vector<Ref<Button>> hotkeys = Usable("OnClickHotKey"); !hotkeys.empty()) {
        return TapButton(hotkeys.front());
    }
    return TapWorld(manager_._campA ? Vec2(manager_._campA->Position()) : Vec2(manager_.campAPos));
}

/// Every other look, the first slot whose price the gold pays.
bool AutoPlayer::Summon() {
    if (summonLooks_++ % 2 != 0) return false;
    for (const Ref<Button>& slot : Usable("OnClickSummon")) {
        if (Affordable(*slot)) return TapButton(slot);
    }
    return false;
}

/// Every few looks, the first skill that is ready, aimed at the nearest monster as a person would aim it.
bool AutoPlayer::UseSkill() {
    if (!useSkills || ++skillLooks_ % kSkillLooks != 0) return false;
    const std::vector<Ref<Button>> ready = Usable("OnClickSkill");
    if (ready.empty() || !TapButton(ready.front())) return false;
    if (const std::optional<Vec2> monster = NearestMonster()) TapWorld(*monster);
    return true;
}

std::optional<Vec2> AutoPlayer::NearestMonster() const {
    const Ref<Object> hero = Hero();
    const Vec2 from = hero ? Vec2(hero->Position()) : Vec2(manager_.campAPos);
    std::optional<Vec2> found;
    float nearest = std::numeric_limits<float>::max();
    for (const Ref<Object>& unit : manager_.listCampB) {
        const Ref<MonsterBase> monster = unit ? unit->Get<MonsterBase>() : nullptr;
        if (!monster || monster->isTower || !unit->IsActive()) continue;
        const Vec2 at = Vec2(unit->Position());
        if (const float distance = Distance(at, from); distance < nearest) {
            nearest = distance;
            found = at;
        }
    }
    return found;
}

void AutoPlayer::MoveHero() {
    const Ref<Object> hero = Hero();
    if (!hero) return;
    const Vec2 from = Vec2(hero->Position());
    const auto nearest = [&](bool towers) {
        std::optional<Vec2> found;
        float best = std::numeric_limits<float>::max();
        for (const Ref<Object>& unit : manager_.listCampB) {
            const Ref<MonsterBase> monster = unit ? unit->Get<MonsterBase>() : nullptr;
            if (!monster || monster->isTower != towers || !unit->IsActive()) continue;
            const Vec2 at = Vec2(unit->Position());
            if (const float distance = Distance(at, from); distance < best) {
                best = distance;
                found = at;
            }
        }
        return found;
    };
    std::optional<Vec2> fight = huntTowers ? nearest(true) : std::nullopt;
    if (!fight) fight = nearest(false);
    const Vec2 target = fight.value_or(Vec2(manager_.campBPos));
    if (Distance(target, from) >= kNearFight) TapWorld(target);
}

Ref<Object> AutoPlayer::Hero() const {
    for (const Ref<Object>& unit : manager_.listCampA) {
        const Ref<PlayerController> hero = unit ? unit->Get<PlayerController>() : nullptr;
        if (hero && !hero->isDead && unit->IsActive()) return unit;
    }
    return nullptr;
}

/// Pans the camera until the point is in the field band, then taps it there, or as near as the band allows.
bool AutoPlayer::TapWorld(Vec2 point) {
    const Vec2 size = game_.ScreenSize();
    std::optional<Vec2> at = game_.WorldToPixel(point);
    if (!at) return false;
    const float middle = size.x * 0.5f, y = size.y * 0.55f;
    if (at->x < size.x * kFieldLeft || at->x > size.x * kFieldRight) {
        const float pull = std::clamp(at->x - middle, -size.x * kLongestPull, size.x * kLongestPull);
        game_.Drag({middle + pull, y}, {middle - pull, y});
        at = game_.WorldToPixel(point);
        if (!at) return false;
    }
    game_.Tap({std::clamp(at->x, size.x * kFieldLeft, size.x * kFieldRight),
               std::clamp(at->y, size.y * kFieldTop, size.y * kFieldBottom)});
    return true;
}

}  // namespace tv::lab
