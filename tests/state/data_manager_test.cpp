/*
 * Tests how the game state is saved, loaded and repaired through the save store. Each test boots a
 * game on a temporary folder, changes the static state or the stored entries, and usually boots
 * again on the same folder to see what comes back. The store has a plain and a disguised shelf;
 * entries differ in shelf, in whether their name is obscured and in how the value is written.
 * Values set in the state reach the disk only when something triggers a save, such as loading a
 * battle, so a test must do that before booting again.
 */
#include "state/data_manager.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game_run.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/storage/array_entries.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/storage/xxtea.hpp"
#include "state/game_static.hpp"
#include "state/pvp_shop_lists.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"
#include "state/save_forms.hpp"
#include "state/social_login_controller.hpp"
#include "support/temp_folder.hpp"
#include "utils/prefs.hpp"

namespace tv {
namespace {

using namespace std::chrono;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Keeps the folder across boots within one test, while the run and its store are replaced each
// time.
class SaveManager : public testing::Test {
protected:
    // The run ends before the state is reset, so it never works on reset values, and faults are
    // collected last to include those logged on the way out.
    void TearDown() override {
        run_.reset();
        GameStatic::Reset();
        EXPECT_THAT(Log::TakeFaults(), IsEmpty());
    }

    /// Starts the game on the test's data folder as the program does, up to the boot scene's first frame.
    void Boot(std::string language = "en") {
        // Destroys the old run before building the next, so that two stores are never open on the
        // same folder.
        run_.reset();
        run_ = std::make_unique<GameRun>(folder_.path(), nullptr, std::move(language));
    }

    // Belongs to the current run, so neither this reference nor forms made from it may be used
    // after the next Boot.
    SaveStore& Store() { return *run_->store; }
    SaveForms Forms() { return SaveForms(Store(), obscuring_); }
    /// The diamonds as the store holds them on disk's behalf: saved, and nothing left unsaved.
    std::optional<int> SavedDiamonds() {
        // Unsaved changes on either shelf give no value, so comparing the result with a number
        // fails until everything has been written.
        if (Store().Plain().HasChanges() || Store().Disguised().HasChanges()) return std::nullopt;
        return Forms().FindNumber("Diamond");
    }

    TempFolder folder_;
    Obscuring obscuring_;
    std::unique_ptr<GameRun> run_;
};

// The first boot must itself write a complete new player. Changes of many kinds are then saved by
// a battle load and compared after a second boot.
TEST_F(SaveManager, FirstRunWritesANewPlayerAndLaterRunsLoadWhatWasSaved) {
    Boot();
    SaveForms forms = Forms();
    EXPECT_EQ(forms.disguised.GetInt(forms.X("FirstGame")), 1);
    EXPECT_EQ(forms.FindNumber("DaySaved"), 1);
    EXPECT_EQ(forms.FindNumber("TrackingDailyWined"), 0);
    EXPECT_EQ(forms.disguised.GetInt("refreshPVP"), 1);
    // A missing entry becomes an empty list, so it shows up as a wrong size.
    EXPECT_THAT(FindStringArray(forms.plain, forms.X("StagePrefs")).value_or(std::vector<std::string>{}), SizeIs(81));
    EXPECT_THAT(FindIntArray(forms.plain, forms.X("Tutorials")).value_or(std::vector<int>{}), SizeIs(35));
    EXPECT_TRUE(forms.disguised.HasKey("userID"));
    EXPECT_TRUE(forms.plain.HasKey("arrOutOf"));
    // Neither VIP date is written for a new player; both first appear with SaveDayVIP.
    EXPECT_FALSE(forms.disguised.HasKey("DayVIP"));
    EXPECT_FALSE(forms.disguised.HasKey("DayVipPurchase"));
    EXPECT_FALSE(Store().Plain().HasChanges() || Store().Disguised().HasChanges());

    GameStatic::SetDiamond(1234);
    GameStatic::SetStar(56);
    GameStatic::HeroPrefs[3] = HeroPrefs(EnumID::PlayerID::ID_90004, 1, 17, 2, 30);
    GameStatic::heroSelected = 3;
    GameStatic::StagePrefs[5].level = 2;
    GameStatic::SoldierPrefs[2].m_soul = 8;
    GameStatic::AchievementPrefs[49].earned = 1;
    GameStatic::TrackingWined = 9;
    GameStatic::TrackingEnemiesDailyDestroyed = 77;
    GameStatic::coutAds = 5;
    GameStatic::refreshPVP = 0;
    GameStatic::Tutorials[4] = 1;
    SocialLoginController::_myFile = "player-7";
    SocialLoginController::_avatar = "https://example.org/me.png";
    PVPShopLists::arrItemShop = {3, 1, 4};
    // One call sets both dates and drops the time of day: 10:00 on March 5 loads as the day
    // itself.
    DataManager::Instance()->SaveDayVIP(sys_days(2024y / March / 5) + 10h);
    // Loading the battle is what saves here; the snapshot after it is the reference for the next
    // boot.
    run_->world.LoadSceneNow("game");
    const UserSaveData saved = GameStatic::ToUserSaveData();

    Boot();
    EXPECT_EQ(GameStatic::ToUserSaveData(), saved);
    EXPECT_EQ(GameStatic::Diamond(), 1234);
    EXPECT_EQ(GameStatic::HeroPrefs[3].m_level, 17);
    // Was 77 before the restart. This count is not among the stored entries, so a new run begins
    // at 0.
    EXPECT_EQ(GameStatic::TrackingEnemiesDailyDestroyed, 0);
    EXPECT_EQ(GameStatic::coutAds, 5);
    EXPECT_EQ(GameStatic::refreshPVP, 0);
    EXPECT_EQ(SocialLoginController::_myFile, "player-7");
    EXPECT_EQ(SocialLoginController::_avatar, "https://example.org/me.png");
    EXPECT_THAT(PVPShopLists::arrItemShop, ElementsAre(3, 1, 4));
    EXPECT_EQ(GameStatic::DayVIP, sys_days(2024y / March / 5));
    EXPECT_EQ(GameStatic::DayVipPurchase, sys_days(2024y / March / 5));
    EXPECT_THAT(run_->told, IsEmpty());
}

// Fixes the stored layout: which shelf an entry lies on, whether its name is obscured, and how its
// value reads back. Changing any of these would leave existing saves unread.
TEST_F(SaveManager, KeepsEveryEntryUnderItsOwnNameAndInItsOwnForm) {
    Boot();
    SaveForms forms = Forms();
    // Disguised shelf, obscured names, values read back through FindNumber.
    const char* numbers[] = {"DaySaved",
                             "HeroSelected",
                             "VIP",
                             "Diamond",
                             "Star",
                             "Potion",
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
                             "rate",
                             "coutAds",
                             "TrackingDailySoldierCalled",
                             "TrackingDailyUsedItemMap",
                             "TrackingDailyUsedSkillMap",
                             "TrackingDailyVideoWatched",
                             "TrackingDailyWined"};
    // Disguised shelf again, but under their plain names and stored as integers.
    const char* ints[] = {"VIPExpire", "DayRevavi", "refreshPVP", "isLoginPVP", "PVPCoin", "isRefresh"};
    // Plain shelf, obscured names, each a list of strings with one text per record.
    const char* records[] = {"StagePrefs",   "HeroPrefs", "SoldierPrefs",     "SkillPrefs",
                             "ItemBagPrefs", "SeedPrefs", "AchievementPrefs", "DailyAchievementPrefs"};
    // Plain shelf, plain names, each a list of integers.
    const char* lists[] = {"arrItemShop", "arrPriceItemShop", "arrOutOf"};

    std::vector<std::string> disguised = {forms.X("FirstGame"), "userID", "_avatar"};
    for (const char* name : numbers) {
        disguised.push_back(forms.X(name));
        EXPECT_TRUE(forms.FindNumber(name).has_value()) << name;
    }
    for (const char* name : ints) {
        disguised.push_back(name);
        EXPECT_TRUE(forms.disguised.FindInt(name).has_value()) << name;
    }
    std::vector<std::string> plain = {forms.X("Tutorials")};
    for (const char* name : records) {
        plain.push_back(forms.X(name));
        EXPECT_TRUE(FindStringArray(forms.plain, forms.X(name)).has_value()) << name;
    }
    for (const char* name : lists) {
        plain.push_back(name);
        EXPECT_TRUE(FindIntArray(forms.plain, name).has_value()) << name;
    }
    const auto keys = [](const Preferences& shelf) {
        std::vector<std::string> names;
        for (const auto& entry : shelf.entries()) names.push_back(entry.first);
        return names;
    };
    // Matches the whole set of keys in any order, so an extra entry fails as much as a missing
    // one. A new entry has to be added to the lists above.
    EXPECT_THAT(keys(forms.disguised), testing::UnorderedElementsAreArray(disguised));
    EXPECT_THAT(keys(forms.plain), testing::UnorderedElementsAreArray(plain));
}

// Saving depends on the scene and the event: title and boot scene do not save on load or, for the
// title, on pause, yet quitting on the title does. Resuming does not save either.
TEST_F(SaveManager, SavesOnScenesPastTheTitleOnPauseThereAndAtQuit) {
    const struct {
        const char* name;
        const char* scene;  ///< loaded first, which may save by itself
        // A plain function pointer, which works because none of the lambdas captures anything.
        void (*act)(World&);
        bool saves;
    } cases[] = {
        {"loading the title", nullptr, [](World& w) { w.LoadSceneNow("menu"); }, false},
        {"loading the boot scene", nullptr, [](World& w) { w.LoadSceneNow("loadingFirst"); }, false},
        {"loading a battle", nullptr, [](World& w) { w.LoadSceneNow("game"); }, true},
        {"loading a PVP battle", nullptr, [](World& w) { w.LoadSceneNow("PVPMode"); }, true},
        {"loading the hub", nullptr, [](World& w) { w.LoadSceneNow("map"); }, true},
        {"pausing on the title", "menu", [](World& w) { w.NotifyPause(true); }, false},
        {"pausing in a battle", "game", [](World& w) { w.NotifyPause(true); }, true},
        {"resuming in a battle", "game", [](World& w) { w.NotifyPause(false); }, false},
        {"quitting on the title", "menu", [](World& w) { w.NotifyQuit(); }, true},
    };
    for (const auto& [name, scene, act, saves] : cases) {
        SCOPED_TRACE(name);
        Boot();
        if (scene) run_->world.LoadSceneNow(scene);
        // The folder is shared by all rows, so the amount is raised from what was loaded instead
        // of set to a constant. With 40 already stored, for example, the next row aims at 80 and
        // cannot match the old value.
        GameStatic::SetDiamond(GameStatic::Diamond() + 40);
        act(run_->world);
        run_->world.Step();
        if (saves) {
            EXPECT_EQ(SavedDiamonds(), GameStatic::Diamond());
        } else {
            // Reads the entry directly, as SavedDiamonds would also give no value for mere unsaved
            // changes.
            EXPECT_NE(Forms().FindNumber("Diamond"), GameStatic::Diamond());
        }
    }
}

// The boot scene brings a manager of its own. The existing one must stay the instance, and the
// progress in memory must not be replaced by the stored values.
TEST_F(SaveManager, ASecondManagerGoesWithoutReloadingOverUnsavedProgress) {
    Boot();
    const Ref<DataManager> first = DataManager::Instance();
    GameStatic::SetDiamond(500);
    GameStatic::HeroPrefs[1].m_unlock = 1;
    run_->world.LoadSceneNow("loadingFirst");
    // The extra manager is gone after a frame, which the search for all managers below relies on.
    run_->world.Step();
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_THAT(FindAll<DataManager>(), ElementsAre(first));
    EXPECT_EQ(GameStatic::Diamond(), 500);
    EXPECT_EQ(GameStatic::HeroPrefs[1].m_unlock, 1);
}

// Damages entries one by one in different ways; each must fall back or be corrected alone, while
// the untouched ones load as saved.
TEST_F(SaveManager, SpoiltEntriesTakeANewPlayersValueAndTheRestLoads) {
    Boot();
    GameStatic::SetStar(56);
    GameStatic::TrackingLosed = 4;
    GameStatic::ItemBagPrefs[2].m_quantity = 9;
    DataManager::Instance()->SaveGame();

    SaveForms forms = Forms();
    // Obscures names and values alike, so a test value can be well disguised and still wrong
    // inside.
    const auto x = [&](std::string_view text) { return forms.X(text); };
    forms.disguised.SetString(x("Diamond"), "not obscured at all");
    // These three can be read but not accepted: "12abc" is not a number and gives 0, hero 12 is
    // cut to 6, and VIP -3 is raised to 0.
    forms.disguised.SetString(x("Potion"), x("12abc"));
    forms.disguised.SetString(x("HeroSelected"), x("12"));
    forms.disguised.SetString(x("VIP"), x("-3"));
    forms.disguised.SetString("VIPExpire", "7");  // an int entry of the wrong kind
    forms.plain.DeleteKey(x("SoldierPrefs"));
    // The first two records cannot be read, so those heroes stay as for a new player. The third is
    // kept with corrections: its ID becomes that of its place in the list, level 999 becomes 60
    // and skill 9 becomes 4, while soul 3 stands. Heroes beyond the list also keep their defaults.
    SetStringArray(forms.plain, x("HeroPrefs"),
                   std::vector<std::string>{"@@@", x("{not json"),
                                            x(R"({"m_id":12345,"m_unlock":1,"m_soul":3,"m_level":999,"m_skill":9})")});
    // Ninety records for 81 stages: the surplus is dropped. Each takes its position as ID and its
    // level 7 is cut to 3, so the last becomes stage 80 with level 3.
    std::vector<std::string> stages(90, x(WriteJson(StagePrefs(0, 1, 7, 20))));
    SetStringArray(forms.plain, x("StagePrefs"), stages);
    // Three values for 35 places: the first three are taken and the rest stay 0.
    SetIntArray(forms.plain, x("Tutorials"), std::vector<int>{1, 1, 1});
    // The long date form is not understood and loads as the minimum date, while the year-month-day
    // form below is read.
    forms.disguised.SetString("DayVIP", "Tuesday, March 5, 2024");
    forms.disguised.SetString("DayVipPurchase", "2024-03-05");
    // Boot reads from the folder, so the damage has to be written out first.
    ASSERT_TRUE(Store().Save());

    Boot();
    // A default state, the source of the expected values for whatever could not be read.
    const GameStaticState fresh;
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_EQ(GameStatic::Potion, 0);
    EXPECT_EQ(GameStatic::Star(), 56);
    EXPECT_EQ(GameStatic::TrackingLosed, 4);
    EXPECT_EQ(GameStatic::ItemBagPrefs[2].m_quantity, 9);
    EXPECT_EQ(GameStatic::heroSelected, 6);
    EXPECT_EQ(GameStatic::Vip, 0);
    EXPECT_EQ(GameStatic::vipExpire, 0);
    EXPECT_EQ(GameStatic::SoldierPrefs, fresh.SoldierPrefs);
    ASSERT_THAT(GameStatic::HeroPrefs, SizeIs(7));
    EXPECT_EQ(GameStatic::HeroPrefs[0], fresh.HeroPrefs[0]);
    EXPECT_EQ(GameStatic::HeroPrefs[1], fresh.HeroPrefs[1]);
    EXPECT_EQ(GameStatic::HeroPrefs[2], HeroPrefs(EnumID::PlayerID::ID_90003, 1, 60, 4, 3));
    EXPECT_EQ(GameStatic::HeroPrefs[6], fresh.HeroPrefs[6]);
    ASSERT_THAT(GameStatic::StagePrefs, SizeIs(81));
    EXPECT_EQ(GameStatic::StagePrefs[80], StagePrefs(80, 1, 3, 20));
    EXPECT_THAT(GameStatic::Tutorials, SizeIs(35));
    EXPECT_EQ(GameStatic::Tutorials[2], 1);
    EXPECT_EQ(GameStatic::Tutorials[3], 0);
    EXPECT_EQ(GameStatic::DayVIP, kMinimumDate);
    EXPECT_EQ(GameStatic::DayVipPurchase, sys_days(2024y / March / 5));
}

TEST_F(SaveManager, TellsThePlayerOfARestoredSaveAndOfASaveThatFailed) {
    Boot();
    GameStatic::SetDiamond(42);
    run_->world.LoadSceneNow("game");
    // The run has to let go of the file before it is cut short.
    run_.reset();
    // Leaves only the first 512 bytes, so the next boot cannot use the file as it is and has to
    // restore the earlier save.
    std::filesystem::resize_file(folder_ / "save.db", 512);

    Boot();
    EXPECT_THAT(run_->told, ElementsAre(texts().Get("platform.save-restored")));
    EXPECT_EQ(GameStatic::Diamond(), 42);

    // Caps the store's size so that the 100,000-character avatar cannot fit and the next save
    // fails.
    Store().LimitPages(1);
    GameStatic::SetDiamond(43);
    SocialLoginController::_avatar = std::string(100'000, 'a');
    run_->world.LoadSceneNow("game");
    // Still the same run, so the restore message from its boot comes first.
    EXPECT_THAT(run_->told, ElementsAre(texts().Get("platform.save-restored"), texts().Get("platform.save-failed")));

    Boot();
    // A failed save must leave the previous one whole: 42 comes back, not 43.
    EXPECT_EQ(GameStatic::Diamond(), 42);
}

TEST_F(SaveManager, ChoosesTheLanguageAndKeepsTheSoundSwitchesInTheStore) {
    // The language code is matched without regard to case, and one that is neither language gives
    // English.
    const std::pair<const char*, EnumID::Language> languages[] = {{"vi", EnumID::Language::VN},
                                                                  {"VI", EnumID::Language::VN},
                                                                  {"en", EnumID::Language::EN},
                                                                  {"fr", EnumID::Language::EN}};
    for (const auto& [code, language] : languages) {
        Boot(code);
        EXPECT_EQ(GameStatic::language, language) << code;
    }
    prefs().SetInt("musicvolume", 0);
    Boot();
    // The fallback is 1, so reading 0 proves the switch was stored. The sound effects switch was
    // never written and returns that fallback.
    EXPECT_EQ(prefs().GetInt("musicvolume", 1), 0);
    EXPECT_EQ(prefs().GetInt("sfxvolume", 1), 1);
    EXPECT_EQ(Store().Plain().GetInt("musicvolume"), 0);
}

}  // namespace
}  // namespace tv
