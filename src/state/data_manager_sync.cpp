// The save manager's side of the game server: the account's download or making after a sign-in, the upload each
// time the hub loads, and the two PVP requests that the arena starts through the manager.

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/net/web.hpp"
#include "platform/scene/guard.hpp"
#include "state/arena_requests.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/record_ranges.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"
#include "state/social_login_controller.hpp"

namespace tv {
namespace {

constexpr const char* kAccountScript = "/Tarkvale/SaveDataUser.php";
/// What `GetUserData` answers for an account that has no state on the server yet.
constexpr std::string_view kNoAccountYet = "0";
constexpr const char* kHubScene = "map";
/// The log line of an upload that the server took, followed directly by its reply.
constexpr const char* kUploaded = "Upload data thanh cong";

/// `action=&userID=…&DataJson=…&VersionData=…`.
Form AccountForm(std::string action, const std::string& userID, std::string json, std::string version) {
    return Form::Action(std::move(action))
        .Add("userID", userID)
        .Add("DataJson", std::move(json))
        .Add("VersionData", std::move(version));
}

}  // namespace

/// Balances go through their setters, so that their events are raised. Record arrays take a new player's lengths
/// and are brought into range, as a load from the store does.
void ApplyAccount(const UserSaveData& account) {
    // A new player's state serves as the template for the array lengths: each `Fit` below pairs
    // the account's array with the same array of `fresh`.
    const GameStaticState fresh;
    GameStatic::DaySaved = account.DaySaved;
    GameStatic::Vip = std::clamp(account.Vip, 0, kVipLevels);
    GameStatic::SetDiamond(account.Diamond);
    GameStatic::SetStar(account.Star);
    GameStatic::Potion = account.Potion;
    GameStatic::StagePrefs = Fit(account.StagePrefs, fresh.StagePrefs);
    GameStatic::HeroPrefs = Fit(account.HeroPrefs, fresh.HeroPrefs);
    GameStatic::SoldierPrefs = Fit(account.SoldierPrefs, fresh.SoldierPrefs);
    GameStatic::SkillPrefs = Fit(account.SkillPrefs, fresh.SkillPrefs);
    GameStatic::ItemBagPrefs = Fit(account.ItemBagPrefs, fresh.ItemBagPrefs);
    GameStatic::SeedPrefs = Fit(account.SeedPrefs, fresh.SeedPrefs);
    GameStatic::AchievementPrefs = Fit(account.AchievementPrefs, fresh.AchievementPrefs);
    GameStatic::DailyAchievementPrefs = Fit(account.DailyAchievementPrefs, fresh.DailyAchievementPrefs);
    // This must come after `HeroPrefs` has been fitted, because the upper limit is taken from its
    // new length. With five hero records an index of 9 becomes 4 and -1 becomes 0. `std::clamp`
    // needs limits in order, so the fitted array has to hold at least one record.
    GameStatic::heroSelected = std::clamp(account.heroSelected, 0, static_cast<int>(GameStatic::HeroPrefs.size()) - 1);
    GameStatic::TrackingEnemiesDestroyed = account.TrackingEnemiesDestroyed;
    GameStatic::TrackingEnemiesDestroyedBySoldier = account.TrackingEnemiesDestroyedBySoldier;
    GameStatic::TrackingEnemiesDestroyedByTower = account.TrackingEnemiesDestroyedByTower;
    GameStatic::TrackingEnemiesDestroyedByHero = account.TrackingEnemiesDestroyedByHero;
    GameStatic::TrackingTowerDestroyed = account.TrackingTowerDestroyed;
    GameStatic::TrackingHeroUpgrade = account.TrackingHeroUpgrade;
    GameStatic::TrackingStarEarned = account.TrackingStarEarned;
    GameStatic::TrackingBossDestroyed = account.TrackingBossDestroyed;
    GameStatic::TrackingGoldEarned = account.TrackingGoldEarned;
    GameStatic::TrackingCastleUpgrade = account.TrackingCastleUpgrade;
    GameStatic::TrackingWined = account.TrackingWined;
    GameStatic::TrackingLosed = account.TrackingLosed;
    GameStatic::TrackingDailySoldierCalled = account.TrackingDailySoldierCalled;
    GameStatic::TrackingDailyUsedItemMap = account.TrackingDailyUsedItemMap;
    GameStatic::TrackingDailyUsedSkillMap = account.TrackingDailyUsedSkillMap;
    GameStatic::TrackingDailyVideoWatched = account.TrackingDailyVideoWatched;
    GameStatic::TrackingDailyWined = account.TrackingDailyWined;
    GameStatic::vipExpire = account.vipExpire;
    GameStatic::DayRevavi = account.DayRevavi;
    GameStatic::Tutorials = Fit(account.Tutorials, fresh.Tutorials);
    GameStatic::isLoginPVP = account.isLoginPVP;
}

void DataManager::UploadData(const std::string& userId) {
    const std::string version(Device::Version());
    // Both bodies are written from the game state during this call, so later changes wait for the
    // next upload. The two requests don't depend on each other: one can fail while the other is
    // taken. Neither shows the wait view.
    Send(kUploaded, kAccountScript,
         AccountForm("SetUserData", userId, WriteJson(GameStatic::ToUserSaveData()), version), false);
    Logged(kUploaded, ArenaServer::SetUserDataPVP(userId, WriteJson(GameStatic::ToUserSavePVPData()), version).Web(),
           false);
}

void DataManager::SetFormationTeam(const std::string& jsonData, int power, const std::string& userID,
                                   const std::string& version) {
    Logged(kUploaded, ArenaServer::SetFormationPVP(userID, power, jsonData, version).Web(), true);
}

void DataManager::MakeBattleUser(const std::string& userID) {
    Logged("Make Battle Success", ArenaServer::MakeBattle(userID).Web(), true);
}

// Swaps the identity at once and leaves the rest to the routine. A call that arrives while a sync
// runs is turned away before anything changes, and its `done` is not called.
void DataManager::DownloadAccount(Account account, Entity* owner, std::function<void(Synced)> done) {
    if (syncing_) return Log::Fault("An account was asked for while another one was being fetched");
    // The old identity has to be copied before the three assignments below overwrite it; it is
    // what a failed sync puts back.
    Account before{SocialLoginController::_myFile, SocialLoginController::_avatar, SocialLoginController::LoginKind()};
    SocialLoginController::_myFile = std::move(account.userID);
    SocialLoginController::_avatar = std::move(account.avatar);
    SocialLoginController::SetLoginKind(account.loginKind);
    syncing_ = true;
    ShowWait();
    StartRoutine(SyncAccount(std::move(before), owner, std::move(done)));
}

// The parameters are taken by value because the routine goes on after `DownloadAccount` has
// returned. `outcome` starts as `Failed`, so a path that doesn't set it ends in the restore
// further down.
Routine DataManager::SyncAccount(Account before, Ref<Entity> owner, std::function<void(Synced)> done) {
    // A copy, so that the fetch and a later creation name the same account even if the static
    // changes while a reply is awaited.
    const std::string userID = SocialLoginController::_myFile;
    Synced outcome = Synced::Failed;
    std::string failure = "the sign-in gave no user id";
    if (!userID.empty()) {
        const WebCall download = web().Get(kAccountScript, Form::Action("GetUserData").Add("userID", userID));
        co_await Await(download);
        const HttpReply& reply = download.Reply();
        std::string unreadable;
        // The order of the tests matters: first the status, then the exact "0" marker, and only
        // then the parse. Tested later, the marker would reach the parser as an ordinary body
        // instead of leading to the account's creation.
        if (!reply.Ok()) {
            failure = reply.error;
        } else if (reply.body == kNoAccountYet) {
            const WebCall create = web().Post(
                kAccountScript, AccountForm("CreateUserData", userID, WriteJson(GameStatic::ToUserSaveData()),
                                            std::string(Device::Version())));
            co_await Await(create);
            if (create.Reply().Ok()) {
                Log::Write("Tao user thanh cong" + create.Reply().body);
                outcome = Synced::Made;
            } else {
                Log::Write(fmt::format("The account could not be made: {}", create.Reply().error));
                // `Failed` is not set here, so the restore below is skipped and the new user id
                // and avatar stay. Only the login kind is cleared.
                SocialLoginController::SetLoginKind(SocialLoginController::kNone);
                outcome = Synced::NotMade;
            }
        } else if (const std::optional<UserSaveData> account = TryReadJson<UserSaveData>(reply.body, &unreadable)) {
            ApplyAccount(*account);
            Log::Write("Lay du lieu thanh cong");  // never the account itself
            outcome = Synced::Fetched;
        } else {
            failure = "the reply is not a whole account: " + unreadable;
        }
    }
    // Covers an empty user id, a reply that is not OK and a body that can't be read. In none of
    // these has `ApplyAccount` run, so putting back the three identity values undoes all that the
    // sync changed.
    if (outcome == Synced::Failed) {
        Log::Write(fmt::format("The account could not be fetched: {}", failure));
        SocialLoginController::_myFile = before.userID;
        SocialLoginController::_avatar = before.avatar;
        SocialLoginController::SetLoginKind(before.loginKind);
    }
    // Cleared before `done` runs, so the callback sees `IsSyncing()` as false and could start
    // another download.
    syncing_ = false;
    HideWait();
    // The owner may have gone while the replies were awaited. Then just the report is skipped; the
    // outcome stands and the hub still loads after a success.
    if (Entity* caller = owner.get(); caller && done) Guarded(*caller, [&] { done(outcome); });
    // Comes last, since loading the hub saves and uploads: by now the identity and the game state
    // belong to the same account. After the other two outcomes the player stays in the current
    // scene.
    if (outcome == Synced::Fetched || outcome == Synced::Made) world().LoadScene(kHubScene);
}

void DataManager::Send(std::string done, const std::string& script, const Form& form, bool wait) {
    Logged(std::move(done), web().Post(script, form), wait);
}

// The callback keeps its own copy of `wait`, so a request that raised the wait count is the one
// that lowers it again. On success the reply follows the text with no separator: "Make Battle
// Success" and a reply of "1" are logged as "Make Battle Success1".
void DataManager::Logged(std::string done, const WebCall& call, bool wait) {
    if (wait) ShowWait();
    call.Then(this, [this, done = std::move(done), wait](const HttpReply& reply) {
        // These replies are short status texts, never an account.
        Log::Write(reply.Ok() ? done + reply.body : reply.error);
        if (wait) HideWait();
    });
}

void DataManager::ShowWait() {
    // The count goes up before the template is checked, so the matching `HideWait` stays balanced
    // even when there is no view to show. Two overlapping requests take it from 0 to 1, which
    // makes the view, and then to 2, which makes nothing.
    if (waits_++ > 0 || !_dialogLoading) return;
    waitView_ = _dialogLoading.Instantiate();
    // A reply can arrive after a scene change, and the view has to last until the `HideWait` that
    // belongs to it.
    waitView_->KeepAcrossScenes();
}

void DataManager::HideWait() {
    // With two requests open, the first reply takes the count from 2 to 1 and returns; the second
    // reaches 0 and removes the view. A count already at 0 is not lowered further but falls
    // through to the removal, which `OnDestroy` relies on.
    if (waits_ > 0 && --waits_ > 0) return;
    if (waitView_) waitView_->Destroy();
    waitView_ = nullptr;
}

void DataManager::OnDestroy() {
    // Zeroing the count makes `HideWait` remove the view however many requests are still open. The
    // view is kept across scenes, so a scene change would not clear it away.
    waits_ = 0;
    HideWait();
}

}  // namespace tv
