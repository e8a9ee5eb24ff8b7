#include "hub/roster_rules.hpp"

#include <cmath>

#include "platform/core/math.hpp"
#include "state/data_manager.hpp"

namespace tv::RosterRules {

namespace {

/// The stand-ins for art that a unit does not have yet: replace them here, or give the unit its own.
constexpr const char* kUnknownPortrait = "ui/roster#unknown";
constexpr const char* kUnknownSkill = "ui/roster#skill";

}  // namespace

int StarsToLevelUp(int level) {
    struct Band {
        int from, stars;
    };
    // From the highest band down; the band from 44 is ten levels wide.
    constexpr Band kBands[] = {{59, 230}, {54, 190}, {44, 130}, {39, 115}, {34, 90}, {29, 50}, {24, 30}, {19, 9}};
    if (level >= kMaxLevel) return kMaxed;
    for (const Band band : kBands) {
        if (level >= band.from) return band.stars;
    }
    return 0;
}

int RuneItemPrice(int level) {
    const float grown = std::pow(static_cast<float>(level) + 1.f, 1.1f);
    return RoundToInt(grown * 12.f);
}

int SoldierSoulPrice(int baseSoul, int level) {
    const float grown = std::pow(1.08f, static_cast<float>(level));
    return RoundToInt(static_cast<float>(baseSoul) * grown);
}

int SoldierDiamondPrice(int souls, float ratioDiamond) {
    return RoundToInt(static_cast<float>(souls) * ratioDiamond);
}

void Save() {
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveGame();
}

Sprite Portrait(int id) {
    if (Sprite own = Sprite::Load("units/" + std::to_string(id) + "#portrait")) return own;
    return Sprite::Load(kUnknownPortrait);
}

Sprite HeroSkillIcon(int heroId, int k) {
    const SpriteSheet* sheet = SpriteSheet::Load("hud/skills-" + std::to_string(heroId));
    if (sheet && k >= 0 && k < static_cast<int>(sheet->parts.size())) {
        return sheet->parts[static_cast<std::size_t>(k)].sprite;
    }
    return Sprite::Load(kUnknownSkill);
}

}  // namespace tv::RosterRules
