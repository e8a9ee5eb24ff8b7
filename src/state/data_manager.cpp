/*
 * Moves the game's state between the static members that the rest of the game works on and the
 * save store. The first launch writes the members' present values as the first save; later
 * launches read them back, entry by entry, with a new player's value for what is missing. Scene
 * changes, pausing and quitting save everything. The write methods only fill the store's shelves,
 * and Commit then saves the store and passes on its notices. Loading happens in OnCreate, but
 * notices wait in the store until Start has run.
 */
#include "state/data_manager.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/storage/xxtea.hpp"
#include "state/game_static.hpp"
#include "state/pvp_shop_lists.hpp"
#include "state/record_ranges.hpp"
#include "state/save_forms.hpp"
#include "state/social_login_controller.hpp"
#include "utils/prefs.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(DataManager, Component, _dialogLoading, SaveGame, LoadGame, SaveTutorial, LoadTutorial)

namespace {

// Entering or pausing in the first two scenes does not save. Entering the third saves and then
// uploads.
constexpr std::string_view kBootScene = "loadingFirst", kTitleScene = "menu", kHubScene = "map";
// The presence of this entry, not its value, tells a returning player from a new one.
constexpr std::string_view kFirstGame = "FirstGame";
constexpr std::string_view kWaitView = "ui/AccountWait";

/// A stored int: its entry's name, the game state's member and the member's new-player value.
struct IntEntry {
    // The name is the key in the save and need not match the member, as "VIPExpire" and
    // `vipExpire` show. Changing it makes older saves read as if the entry were missing.
    std::string_view name;
    int* member;
    int GameStaticState::*fresh;
};

/// Kept as obscured decimal texts under obscured names, in this order.
std::array<IntEntry, 19> Counters() {
    using G = GameStatic;
    using S = GameStaticState;
    // The array's size must equal the number of rows. A larger size would still compile and leave
    // entries with a null `member`, which the loops in WriteGame and LoadGame dereference.
    return {{
        {"TrackingEnemiesDestroyed", &G::TrackingEnemiesDestroyed, &S::TrackingEnemiesDestroyed},
        {"TrackingEnemiesDestroyedBySoldier", &G::TrackingEnemiesDestroyedBySoldier,
         &S::TrackingEnemiesDestroyedBySoldier},
        {"TrackingEnemiesDestroyedByTower", &G::TrackingEnemiesDestroyedByTower, &S::TrackingEnemiesDestroyedByTower},
        {"TrackingEnemiesDestroyedByHero", &G::TrackingEnemiesDestroyedByHero, &S::TrackingEnemiesDestroyedByHero},
        {"TrackingTowerDestroyed", &G::TrackingTowerDestroyed, &S::TrackingTowerDestroyed},
        {"TrackingHeroUpgrade", &G::TrackingHeroUpgrade, &S::TrackingHeroUpgrade},
        {"TrackingStarEarned", &G::TrackingStarEarned, &S::TrackingStarEarned},
        {"TrackingBossDestroyed", &G::TrackingBossDestroyed, &S::TrackingBossDestroyed},
        {"TrackingGoldEarned", &G::TrackingGoldEarned, &S::TrackingGoldEarned},
        {"TrackingCastleUpgrade", &G::TrackingCastleUpgrade, &S::TrackingCastleUpgrade},
        {"TrackingWined", &G::TrackingWined, &S::TrackingWined},
        {"TrackingLosed", &G::TrackingLosed, &S::TrackingLosed},
        {"rate", &G::rate, &S::rate},
        {"coutAds", &G::coutAds, &S::coutAds},
        {"TrackingDailySoldierCalled", &G::TrackingDailySoldierCalled, &S::TrackingDailySoldierCalled},
        {"TrackingDailyUsedItemMap", &G::TrackingDailyUsedItemMap, &S::TrackingDailyUsedItemMap},
        {"TrackingDailyUsedSkillMap", &G::TrackingDailyUsedSkillMap, &S::TrackingDailyUsedSkillMap},
        {"TrackingDailyVideoWatched", &G::TrackingDailyVideoWatched, &S::TrackingDailyVideoWatched},
        {"TrackingDailyWined", &G::TrackingDailyWined, &S::TrackingDailyWined},
    }};
}

/// Kept as ints under their own names in the disguised shelf, in this order.
std::array<IntEntry, 6> PlainInts() {
    using G = GameStatic;
    using S = GameStaticState;
    // A row added here is both saved and loaded, since WriteGame and LoadGame walk the same table.
    return {{
        {"VIPExpire", &G::vipExpire, &S::vipExpire},
        {"DayRevavi", &G::DayRevavi, &S::DayRevavi},
        {"refreshPVP", &G::refreshPVP, &S::refreshPVP},
        {"isLoginPVP", &G::isLoginPVP, &S::isLoginPVP},
        {"PVPCoin", &G::PVPCoin, &S::PVPCoin},
        {"isRefresh", &G::isRefresh, &S::isRefresh},
    }};
}

// Has no new-player value, unlike IntEntry: a list that cannot be found loads as empty.
struct ListEntry {
    std::string_view name;
    std::vector<int>* list;
};

std::array<ListEntry, 3> ShopLists() {
    return {{
        {"arrItemShop", &PVPShopLists::arrItemShop},
        {"arrPriceItemShop", &PVPShopLists::arrPriceItemShop},
        {"arrOutOf", &PVPShopLists::arrOutOf},
    }};
}

template <class T>
std::vector<T> LoadRecords(const SaveForms& forms, std::string_view name, const std::vector<T>& fresh) {
    // The lambda lets the compiler choose the `Mend` that fits T. It gets the stored record by
    // reference, so it can correct it in place against the new player's record.
    return forms.Records<T>(name, fresh,
                            [](T& stored, const T& from, std::size_t index) { Mend(stored, from, index); });
}

/// The store that the program handed in; a fault without one.
SaveStore* Store() {
    // The result may be null, so callers test it and skip their work. The fault is logged at each
    // such call.
    SaveStore* store = world().TryUse<SaveStore>();
    if (!store) Log::Fault("The save manager has no save store to keep the game in");
    return store;
}

/// The sound system's switches in the store's plain shelf. A change is saved at once.
class StorePrefs final : public Prefs {
public:
    // Keeps a reference only, so the store must outlive this object.
    explicit StorePrefs(SaveStore& store) : store_(store) {}

    int GetInt(std::string_view key, int fallback) const override { return store_.Plain().GetInt(key, fallback); }
    void SetInt(std::string_view key, int value) override {
        // The value is set before the save is tried, so a failed save still leaves the choice in
        // force until the game ends.
        store_.Plain().SetInt(key, value);
        if (!store_.Save()) Log::Write(fmt::format("The choice {} is kept for this run only", key));
    }

private:
    SaveStore& store_;
};

// Looks at the first two letters only, in either case: "vi", "VI" and "vi-VN" pass, "en" does not.
// The length test comes first, so an empty or one-letter text is never indexed past its end.
bool IsVietnamese(std::string_view language) {
    return language.size() >= 2 && (language[0] == 'v' || language[0] == 'V') &&
           (language[1] == 'i' || language[1] == 'I');
}

}  // namespace

void DataManager::OnCreate() {
    // A second manager removes itself before it touches the store, so it cannot load over the
    // progress the first one holds in the shared static members.
    if (_instance && _instance != this) {
        object().Destroy();
        return;
    }
    _instance = this;
    object().KeepAcrossScenes();
    // A template set in content wins; this one is the fallback.
    if (!_dialogLoading) _dialogLoading = Template::Load(kWaitView);
    if (SaveStore* store = Store()) world().Provide<Prefs>(std::make_shared<StorePrefs>(*store));
    GameLaunch();
}

// The language follows the device at each start and is not among the entries saved here.
void DataManager::Start() {
    if (_instance != this) return;
    GameStatic::language = IsVietnamese(device().language) ? EnumID::Language::VN : EnumID::Language::EN;
    // Must be set before the call below, which otherwise returns at once. That call shows the
    // notices raised while OnCreate was loading.
    started_ = true;
    TellNotices();
}

void DataManager::OnSceneLoaded(std::string_view scene) {
    if (_instance != this) return;
    // The save precedes the upload, so the store already has the present state when the upload
    // begins. The hub passes the SavesIn test, so both steps run there.
    if (SavesIn(scene)) SaveAll();
    if (scene == kHubScene) UploadData(SocialLoginController::_myFile);
}

void DataManager::OnApplicationPause(bool paused) {
    // Saves on the way into a pause, not on the way out of it.
    if (_instance == this && paused && SavesIn(world().SceneName())) SaveAll();
}

void DataManager::OnApplicationQuit() {
    // Unlike the two handlers above, this asks for no particular scene, so quitting from the title
    // saves too.
    if (_instance == this) SaveAll();
}

bool DataManager::SavesIn(std::string_view scene) const {
    return scene != kBootScene && scene != kTitleScene;
}

// Must run before play changes the static members: without a save, whatever they hold now becomes
// the new player's save.
void DataManager::GameLaunch() {
    SaveStore* store = Store();
    if (!store) return;
    SaveForms forms(*store, world().Use<Obscuring>());
    if (forms.disguised.HasKey(forms.X(kFirstGame))) {
        LoadGame();
        return;
    }
    WriteGame(forms);
    WriteTutorial(forms);
    // Set after the data and before the one Commit, so that marker and data go into the same save.
    // The value 1 is not read back here.
    forms.disguised.SetInt(forms.X(kFirstGame), 1);
    Commit();
}

void DataManager::SaveGame() {
    if (SaveStore* store = Store()) {
        SaveForms forms(*store, world().Use<Obscuring>());
        WriteGame(forms);
        Commit();
    }
}

void DataManager::SaveTutorial() {
    if (SaveStore* store = Store()) {
        SaveForms forms(*store, world().Use<Obscuring>());
        WriteTutorial(forms);
        Commit();
    }
}

// Fills both parts and commits once, where SaveGame followed by SaveTutorial would save the store
// twice.
void DataManager::SaveAll() {
    if (SaveStore* store = Store()) {
        SaveForms forms(*store, world().Use<Obscuring>());
        WriteGame(forms);
        WriteTutorial(forms);
        Commit();
    }
}

// Changes the shelves only; the caller must Commit. Each name and its form here must match the
// reading in LoadGame, or the entry will come back as a new player's. The VIP dates are left out,
// because SaveDayVIP writes them.
void DataManager::WriteGame(SaveForms& forms) {
    forms.PutNumber("DaySaved", GameStatic::DaySaved);
    forms.PutNumber("HeroSelected", GameStatic::heroSelected);
    forms.PutNumber("VIP", GameStatic::Vip);
    forms.PutNumber("Diamond", GameStatic::Diamond());
    forms.PutNumber("Star", GameStatic::Star());
    forms.PutNumber("Potion", GameStatic::Potion);
    forms.PutRecords("StagePrefs", GameStatic::StagePrefs);
    forms.PutRecords("HeroPrefs", GameStatic::HeroPrefs);
    forms.PutRecords("SoldierPrefs", GameStatic::SoldierPrefs);
    forms.PutRecords("SkillPrefs", GameStatic::SkillPrefs);
    forms.PutRecords("ItemBagPrefs", GameStatic::ItemBagPrefs);
    forms.PutRecords("SeedPrefs", GameStatic::SeedPrefs);
    forms.PutRecords("AchievementPrefs", GameStatic::AchievementPrefs);
    forms.PutRecords("DailyAchievementPrefs", GameStatic::DailyAchievementPrefs);
    for (const IntEntry& counter : Counters()) forms.PutNumber(counter.name, *counter.member);
    forms.disguised.SetString("userID", SocialLoginController::_myFile);
    forms.disguised.SetString("_avatar", SocialLoginController::_avatar);
    for (const IntEntry& entry : PlainInts()) forms.disguised.SetInt(entry.name, *entry.member);
    for (const ListEntry& list : ShopLists()) SetIntArray(forms.plain, list.name, *list.list);
}

void DataManager::LoadGame() {
    SaveStore* store = Store();
    if (!store) return;
    const SaveForms forms(*store, world().Use<Obscuring>());
    // Supplies the value for each missing entry on its own, so a save that lacks one number keeps
    // all its others.
    const GameStaticState fresh;
    const auto number = [&](std::string_view name, int freshValue) {
        return forms.FindNumber(name).value_or(freshValue);
    };
    GameStatic::DaySaved = number("DaySaved", fresh.DaySaved);
    // Held back until HeroPrefs is loaded, because its upper limit is the length of that list.
    const int heroSelected = number("HeroSelected", fresh.heroSelected);
    // A number outside the range is pulled to the nearer end: -3 becomes 0.
    GameStatic::Vip = std::clamp(number("VIP", fresh.Vip), 0, kVipLevels);
    GameStatic::SetDiamond(number("Diamond", fresh.diamond));
    GameStatic::SetStar(number("Star", fresh.star));
    GameStatic::Potion = number("Potion", fresh.Potion);
    GameStatic::StagePrefs = LoadRecords(forms, "StagePrefs", fresh.StagePrefs);
    GameStatic::HeroPrefs = LoadRecords(forms, "HeroPrefs", fresh.HeroPrefs);
    GameStatic::SoldierPrefs = LoadRecords(forms, "SoldierPrefs", fresh.SoldierPrefs);
    GameStatic::SkillPrefs = LoadRecords(forms, "SkillPrefs", fresh.SkillPrefs);
    GameStatic::ItemBagPrefs = LoadRecords(forms, "ItemBagPrefs", fresh.ItemBagPrefs);
    GameStatic::SeedPrefs = LoadRecords(forms, "SeedPrefs", fresh.SeedPrefs);
    GameStatic::AchievementPrefs = LoadRecords(forms, "AchievementPrefs", fresh.AchievementPrefs);
    GameStatic::DailyAchievementPrefs = LoadRecords(forms, "DailyAchievementPrefs", fresh.DailyAchievementPrefs);
    // With seven hero records the range is 0 to 6, so a saved 9 becomes 6. The list must hold at
    // least one record, since `std::clamp` needs an upper limit no lower than 0.
    GameStatic::heroSelected = std::clamp(heroSelected, 0, static_cast<int>(GameStatic::HeroPrefs.size()) - 1);
    for (const IntEntry& counter : Counters()) *counter.member = number(counter.name, fresh.*counter.fresh);
    SocialLoginController::_myFile = forms.disguised.GetString("userID");
    SocialLoginController::_avatar = forms.disguised.GetString("_avatar");
    for (const IntEntry& entry : PlainInts()) *entry.member = forms.disguised.GetInt(entry.name, fresh.*entry.fresh);
    for (const ListEntry& list : ShopLists())
        *list.list = FindIntArray(forms.plain, list.name).value_or(std::vector<int>{});
    // Loading the game also replaces the tutorial flags and the VIP dates, so changes to them that
    // were not saved are lost.
    LoadTutorial();
    LoadDayVIP();
}

void DataManager::WriteTutorial(SaveForms& forms) {
    forms.PutFlags("Tutorials", GameStatic::Tutorials);
}

void DataManager::LoadTutorial() {
    if (SaveStore* store = Store()) {
        const SaveForms forms(*store, world().Use<Obscuring>());
        GameStatic::Tutorials = forms.Flags("Tutorials", GameStaticState{}.Tutorials);
    }
}

// Both dates become the UTC day of `now`, with the time of day cut off: 00:05 and 23:55 UTC on one
// day give the same value. The members change even when there is no store to keep them.
void DataManager::SaveDayVIP(std::chrono::system_clock::time_point now) {
    GameStatic::DayVIP = GameStatic::DayVipPurchase = std::chrono::floor<std::chrono::days>(now);
    if (SaveStore* store = Store()) {
        store->Disguised().SetString("DayVIP", SaveForms::DateText(GameStatic::DayVIP));
        store->Disguised().SetString("DayVipPurchase", SaveForms::DateText(GameStatic::DayVipPurchase));
        Commit();
    }
}

void DataManager::LoadDayVIP() {
    SaveStore* store = Store();
    if (!store) return;
    const std::array<std::pair<const char*, std::chrono::sys_days*>, 2> dates = {
        {{"DayVIP", &GameStatic::DayVIP}, {"DayVipPurchase", &GameStatic::DayVipPurchase}}};
    // Each date is handled alone. A missing entry leaves the member as it is, a readable one
    // replaces it, and an unreadable one sets the minimum date, so that a damaged text cannot
    // count as a recent purchase.
    for (const auto& [key, member] : dates) {
        const std::optional<std::string> text = store->Disguised().FindString(key);
        if (!text) continue;
        if (const std::optional<std::chrono::sys_days> day = SaveForms::ReadDate(*text)) {
            *member = *day;
        } else {
            *member = kMinimumDate;
            Log::Write(fmt::format("The saved {} is not a date; it counts as never", key));
        }
    }
}

// Notices are told after the save, so any that the save itself raises are included.
void DataManager::Commit() {
    if (SaveStore* store = Store()) store->Save();
    TellNotices();
}

void DataManager::TellNotices() {
    // Asks the world directly instead of calling Store(), so a missing store is not logged as a
    // fault a second time by Commit.
    SaveStore* store = world().TryUse<SaveStore>();
    // Returning before TakeNotices leaves early notices in the store for the call in Start.
    if (!started_ || !store) return;
    for (const std::string& key : store->TakeNotices()) {
        const std::string text = texts().Get(key);
        Log::Write(text);
        // A handler, when set, replaces the toast; the log gets the text either way.
        if (tellPlayer) {
            tellPlayer(text);
        } else {
            Utils::ShowToast(text);
        }
    }
}

}  // namespace tv
