/*
 * Checks the JSON that account records are written to and read from. Writing must keep the names
 * and order of the fields; reading must give back an equal record or refuse the whole text with
 * the place and reason of the mistake. The account tests that read GameStatic reset it first,
 * since its state is shared. The refusal tests mostly take a good record and spoil one thing, so
 * that a reason belongs to one mistake.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"

namespace tv {
namespace {

using testing::ElementsAreArray;

// Lists the keys in the order the object iterates them. The expected order is not alphabetical, so
// Json must keep insertion order; a type that sorts its keys would fail the account test.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(Records, WriteTheirFieldsInDeclarationOrderUnderTheirStoredNames) {
    // The constructors need not take their arguments in stored order: HeroPrefs(90004, 1, 12, 3,
    // 40) is id, unlock, level, skill, soul, yet soul 40 is written before level 12. Distinct
    // numbers make a swapped field visible.
    const std::pair<std::string, std::string> cases[] = {
        {WriteJson(HeroPrefs(EnumID::PlayerID::ID_90001, 1, 1, 0, 0)),
         R"({"m_id":90001,"m_unlock":1,"m_soul":0,"m_level":1,"m_skill":0})"},
        {WriteJson(HeroPrefs(EnumID::PlayerID::ID_90004, 1, 12, 3, 40)),
         R"({"m_id":90004,"m_unlock":1,"m_soul":40,"m_level":12,"m_skill":3})"},
        {WriteJson(SoldierPrefs(61002, "Holy Warrior", 2, 1, 7, 15)),
         R"({"m_id":61002,"m_name":"Holy Warrior","m_type":2,"m_unlock":1,"m_soul":15,"m_level":7})"},
        {WriteJson(SkillPrefs(1, 4, 1)), R"({"unlock":1,"level":4,"selected":1})"},
        {WriteJson(StagePrefs(39, 1, 2, 79)), R"({"index":39,"unlock":1,"level":2,"starCondition":79})"},
        {WriteJson(ItemBagPrefs(3)), R"({"m_quantity":3})"},
        {WriteJson(SeedPrefs(1, 1, 30, 0, 5)), R"({"type":1,"unlock":1,"level":30,"selected":0,"seed":5})"},
        {WriteJson(AchievementPrefs(1, 0)), R"({"locked":1,"earned":0})"},
        {WriteJson(DailyAchievementPrefs(0, 1)), R"({"locked":0,"earned":1})"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(Records, UploadTheAccountWithItsMembersInOrder) {
    GameStatic::Reset();
    const Json account = ToJson(GameStatic::ToUserSaveData());
    // The match is exact and ordered: a member added, dropped or moved in the account has to be
    // changed here too.
    EXPECT_THAT(KeysOf(account), ElementsAreArray<std::string>({"DaySaved",
                                                                "heroSelected",
                                                                "Vip",
                                                                "Diamond",
                                                                "Star",
                                                                "Potion",
                                                                "StagePrefs",
                                                                "HeroPrefs",
                                                                "SoldierPrefs",
                                                                "SkillPrefs",
                                                                "ItemBagPrefs",
                                                                "SeedPrefs",
                                                                "AchievementPrefs",
                                                                "DailyAchievementPrefs",
                                                                "TrackingEnemiesDestroyed",
                                                                "TrackingEnemiesDestroyedBySoldier",
                                                                "TrackingEnemiesDestroyedByTower",
                                                                "TrackingEnemiesDestroyedByHero",
                                                                "TrackingTowerDestroyed",
                                                                "TrackingHeroUpgrade",
                                                                "TrackingStarEarned",
                                                                "TrackingBossDestroyed",
                                                                "TrackingGoldEarned",
                                                                "TrackingCastleUpgrade",
                                                                "TrackingWined",
                                                                "TrackingLosed",
                                                                "TrackingDailySoldierCalled",
                                                                "TrackingDailyUsedItemMap",
                                                                "TrackingDailyUsedSkillMap",
                                                                "TrackingDailyVideoWatched",
                                                                "TrackingDailyWined",
                                                                "vipExpire",
                                                                "DayRevavi",
                                                                "Tutorials",
                                                                "isLoginPVP"}));
    EXPECT_EQ(account["DaySaved"], 1);
    EXPECT_EQ(account["StagePrefs"].size(), 81u);
    // Comparing the dumped text also fixes the field order within a nested record; stage 39 keeps
    // its need of 79 stars even while locked.
    EXPECT_EQ(account["StagePrefs"][39].dump(), R"({"index":39,"unlock":0,"level":0,"starCondition":79})");
    EXPECT_EQ(account["Tutorials"], Json(std::vector<int>(35, 0)));

    // The PvP upload is a cut of the account: five of its lists and none of its counters or
    // currencies.
    EXPECT_THAT(
        KeysOf(ToJson(GameStatic::ToUserSavePVPData())),
        ElementsAreArray<std::string>({"HeroPrefs", "SoldierPrefs", "SkillPrefs", "ItemBagPrefs", "SeedPrefs"}));
}

TEST(Records, ComeBackWhole) {
    GameStatic::Reset();
    UserSaveData account = GameStatic::ToUserSaveData();
    account.Diamond = 1250;
    account.HeroPrefs[3] = HeroPrefs(EnumID::PlayerID::ID_90004, 1, 22, 4, 7);
    account.SoldierPrefs[0].m_name = "Revavi Ánh Sáng";
    // The last of the 35 entries, so a list cut short shows up.
    account.Tutorials[34] = 1;
    account.isLoginPVP = -3;
    // Compares the whole account, so a field lost on the way shows up if its value differs from
    // the default.
    EXPECT_EQ(ReadJson<UserSaveData>(WriteJson(account)), account);
}

TEST(Records, RefuseATextThatDoesNotFitAsAWhole) {
    // Every field but m_skill, without braces, so that a case can add its own m_skill and close
    // the object.
    const std::string hero = R"("m_id":90002,"m_unlock":1,"m_soul":0,"m_level":1)";
    // An int must be written as one: 2.0 is refused although it is whole. 2147483648 and
    // -2147483649 lie one step past the 32-bit range and get their own reason instead of being
    // wrapped.
    const std::pair<std::string, std::string> cases[] = {
        {"{" + hero + "}", "m_skill: missing"},
        {"{" + hero + R"(,"m_skill":"2"})", "m_skill: expected an int, got string"},
        {"{" + hero + R"(,"m_skill":2.5})", "m_skill: expected an int, got number"},
        {"{" + hero + R"(,"m_skill":2.0})", "m_skill: expected an int, got number"},
        {"{" + hero + R"(,"m_skill":2147483648})", "m_skill: expected a 32-bit int, got number"},
        {"{" + hero + R"(,"m_skill":-2147483649})", "m_skill: expected a 32-bit int, got number"},
        {"{" + hero + R"(,"m_skill":null})", "m_skill: expected an int, got null"},
        {"[1, 2]", "expected an object, got array"},
        {R"({"m_id":90002,)", "not JSON"},
        {"", "not JSON"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(TryReadJson<HeroPrefs>(text, &error)) << text;
        EXPECT_EQ(error, reason) << text;
    }
    // The lowest 32-bit value still fits, and the unknown member "extra" is ignored.
    EXPECT_EQ(ReadJson<HeroPrefs>("{" + hero + R"(,"m_skill":-2147483648,"extra":[true]})").m_skill, -2147483648);
}

TEST(Records, NameWhereInANestedRecordTheMistakeIs) {
    // Two heroes, so that spoiling the second proves the index in the path: the list is counted
    // from 0, giving HeroPrefs[1].
    Json account = ToJson(UserSaveData{.HeroPrefs = {HeroPrefs(), HeroPrefs()}});
    account["HeroPrefs"][1]["m_level"] = "ten";
    try {
        FromJson<UserSaveData>(account);
        // Reached only when nothing was thrown; without it a missing error would pass the test.
        ADD_FAILURE() << "a hero's level of the wrong type passed";
    } catch (const RecordError& error) {
        EXPECT_EQ(error.where(), "HeroPrefs[1].m_level");
        EXPECT_STREQ(error.what(), "HeroPrefs[1].m_level: expected an int, got string");
    }
    // An object in place of the list is refused, and so is a missing list: neither is read as an
    // empty one.
    account["HeroPrefs"] = Json::object();
    EXPECT_THROW(FromJson<UserSaveData>(account), RecordError);
    account.erase("HeroPrefs");
    EXPECT_THROW(FromJson<UserSaveData>(account), RecordError);
}

}  // namespace
}  // namespace tv
