/*
 * Brings account JSON into the record's own form by reading it into a `UserSaveData` and writing
 * it back, and makes a filler account through the same writer.
 */
#include "server/account_body.hpp"

#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"

namespace tv::server {

std::optional<std::string> ReadAccountBody(std::string_view json, std::string& problem) {
    // Checked on the raw text, so nothing longer than the limit reaches the parser; exactly 524288
    // bytes still passes.
    if (json.size() > kMaxAccountBody) {
        problem = "the account is too large";
        return std::nullopt;
    }
    const auto account = TryReadJson<UserSaveData>(json, &problem);
    if (!account) return std::nullopt;
    return WriteJson(*account);
}

std::string BlankAccountBody(int records) {
    UserSaveData account;
    for (int i = 0; i < records; ++i) {
        account.StagePrefs.emplace_back(i, 1, 3, 0);
        account.HeroPrefs.emplace_back();
        // Ids count up from 51001: three records get 51001, 51002 and 51003.
        account.SoldierPrefs.emplace_back(51001 + i, "", 1, 1, 1, 0);
        account.SkillPrefs.emplace_back(1, 1, 0);
        account.ItemBagPrefs.emplace_back();
        account.SeedPrefs.emplace_back();
        account.AchievementPrefs.emplace_back();
        account.DailyAchievementPrefs.emplace_back();
        account.Tutorials.push_back(1);
    }
    return WriteJson(account);
}

}  // namespace tv::server
