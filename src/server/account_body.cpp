#include "server/account_body.hpp"

#include <array>
#include <cstdint>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace tv::server {
namespace {

enum class Kind { Int, Records, Ints };

struct Member {
    const char* name;
    Kind kind;
};

constexpr std::array kMembers = {
    Member{"DaySaved", Kind::Int},
    Member{"heroSelected", Kind::Int},
    Member{"Vip", Kind::Int},
    Member{"Diamond", Kind::Int},
    Member{"Star", Kind::Int},
    Member{"Potion", Kind::Int},
    Member{"StagePrefs", Kind::Records},
    Member{"HeroPrefs", Kind::Records},
    Member{"SoldierPrefs", Kind::Records},
    Member{"SkillPrefs", Kind::Records},
    Member{"ItemBagPrefs", Kind::Records},
    Member{"SeedPrefs", Kind::Records},
    Member{"AchievementPrefs", Kind::Records},
    Member{"DailyAchievementPrefs", Kind::Records},
    Member{"TrackingEnemiesDestroyed", Kind::Int},
    Member{"TrackingEnemiesDestroyedBySoldier", Kind::Int},
    Member{"TrackingEnemiesDestroyedByTower", Kind::Int},
    Member{"TrackingEnemiesDestroyedByHero", Kind::Int},
    Member{"TrackingTowerDestroyed", Kind::Int},
    Member{"TrackingHeroUpgrade", Kind::Int},
    Member{"TrackingStarEarned", Kind::Int},
    Member{"TrackingBossDestroyed", Kind::Int},
    Member{"TrackingGoldEarned", Kind::Int},
    Member{"TrackingCastleUpgrade", Kind::Int},
    Member{"TrackingWined", Kind::Int},
    Member{"TrackingLosed", Kind::Int},
    Member{"TrackingDailySoldierCalled", Kind::Int},
    Member{"TrackingDailyUsedItemMap", Kind::Int},
    Member{"TrackingDailyUsedSkillMap", Kind::Int},
    Member{"TrackingDailyVideoWatched", Kind::Int},
    Member{"TrackingDailyWined", Kind::Int},
    Member{"vipExpire", Kind::Int},
    Member{"DayRevavi", Kind::Int},
    Member{"Tutorials", Kind::Ints},
    Member{"isLoginPVP", Kind::Int},
};

bool IsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

bool Fits(const nlohmann::json& value, Kind kind) {
    switch (kind) {
        case Kind::Int: return IsInt(value);
        case Kind::Records:
            return value.is_array() && std::ranges::all_of(value, [](const auto& e) { return e.is_object(); });
        case Kind::Ints: return value.is_array() && std::ranges::all_of(value, IsInt);
    }
    return false;
}

}  // namespace

std::string CheckAccountBody(std::string_view json) {
    if (json.size() > kMaxAccountBody) return "the account is too large";
    const auto account = nlohmann::json::parse(json, nullptr, false);
    if (!account.is_object()) return "the account is not a JSON object";
    for (const Member& member : kMembers) {
        const auto value = account.find(member.name);
        if (value == account.end()) return fmt::format("the account has no {}", member.name);
        if (!Fits(*value, member.kind)) return fmt::format("the account's {} has the wrong form", member.name);
    }
    if (account.size() != kMembers.size()) return "the account has members that it should not";
    return {};
}

std::string BlankAccountBody(int records) {
    nlohmann::ordered_json account;
    for (const Member& member : kMembers) {
        auto& value = account[member.name] = 0;
        if (member.kind == Kind::Int) continue;
        value = nlohmann::ordered_json::array();
        for (int i = 0; i < records; ++i) {
            value.push_back(member.kind == Kind::Ints ? nlohmann::ordered_json(0)
                                                      : nlohmann::ordered_json{{"m_ID", 90001 + i}, {"level", 1}});
        }
    }
    return account.dump();
}

}  // namespace tv::server
