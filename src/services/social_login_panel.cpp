#include "services/social_login_panel.hpp"

#include <algorithm>

#include "platform/app/game.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/ui/text.hpp"
#include "services/native_dialog_manager.hpp"
#include "services/server_login.hpp"
#include "services/server_sign_in.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"

namespace tv {

TV_COMPONENT(SocialLoginPanel, Component, _loadingDialog, panel, description, newAccount, signInDialog,
             LoginWithFacebook, LoginWithGoogle, LoginWithGuest, CloseLoginDialog)

namespace {

constexpr const char* kAccountScript = "/Tarkvale/SaveDataUser.php";
/// The game server's picture for accounts that bring none of their own.
constexpr const char* kDefaultAvatar = "/Tarkvale/icon.png";
constexpr const char* kHubScene = "map";

bool Remote() {
    const Launch* launch = world().TryUse<Launch>();
    return launch && !launch->server.empty();
}

/// As long as a new player's: stored elements past its end are dropped, missing ones are the new player's.
template <class T>
std::vector<T> Fitted(std::vector<T> records, const std::vector<T>& fresh) {
    const std::size_t given = std::min(records.size(), fresh.size());
    records.resize(given);
    records.insert(records.end(), fresh.begin() + static_cast<std::ptrdiff_t>(given), fresh.end());
    return records;
}

}  // namespace

void ApplyAccount(const UserSaveData& account) {
    const GameStaticState fresh;
    GameStatic::DaySaved = account.DaySaved;
    GameStatic::Vip = account.Vip;
    GameStatic::SetDiamond(account.Diamond);
    GameStatic::SetStar(account.Star);
    GameStatic::Potion = account.Potion;
    GameStatic::StagePrefs = Fitted(account.StagePrefs, fresh.StagePrefs);
    GameStatic::HeroPrefs = Fitted(account.HeroPrefs, fresh.HeroPrefs);
    GameStatic::SoldierPrefs = Fitted(account.SoldierPrefs, fresh.SoldierPrefs);
    GameStatic::SkillPrefs = Fitted(account.SkillPrefs, fresh.SkillPrefs);
    GameStatic::ItemBagPrefs = Fitted(account.ItemBagPrefs, fresh.ItemBagPrefs);
    GameStatic::SeedPrefs = Fitted(account.SeedPrefs, fresh.SeedPrefs);
    GameStatic::AchievementPrefs = Fitted(account.AchievementPrefs, fresh.AchievementPrefs);
    GameStatic::DailyAchievementPrefs = Fitted(account.DailyAchievementPrefs, fresh.DailyAchievementPrefs);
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
    GameStatic::Tutorials = Fitted(account.Tutorials, fresh.Tutorials);
    GameStatic::isLoginPVP = account.isLoginPVP;
}

void SocialLoginPanel::OnEnable() {
    if (description) description->text = texts().Get(Remote() ? "login.about-server" : "login.about-local");
    if (newAccount) newAccount->SetActive(Remote());
}

void SocialLoginPanel::LoginWithFacebook() {
    SignIn(kNewAccountButton, "login.new-account");
}

void SocialLoginPanel::LoginWithGoogle() {
    SignIn(kSignInButton, "login.sign-in");
}

void SocialLoginPanel::LoginWithGuest() {
    ServerLogin::SetLoginKind(kGuest);
    world().LoadScene(kHubScene);
}

void SocialLoginPanel::SignIn(int kind, std::string_view title) {
    if (_loadingDialog && _loadingDialog->IsActiveSelf()) return;  // one at a time
    SignInToServer(signInDialog, texts().Get(title), this,
                   [this, kind](const SignInResult& result) { OnSignedIn(kind, result); });
}

void SocialLoginPanel::OnSignedIn(int kind, const SignInResult& result) {
    if (result.outcome == SignInResult::Outcome::Cancelled) return;
    if (result.outcome == SignInResult::Outcome::Failed) {
        return NativeDialogManager::ShowMessageDialog(texts().Get("login.failed"),
                                                      texts().Get("login.check-connection"));
    }
    before_ = Current();
    SetWaiting(true);
    ServerLogin::SetLoginKind(kind);
    ServerLogin::Keep(result.account.token);
    _myFile = result.account.userID;
    _avatar = kDefaultAvatar;
    Download(_myFile);
}

SocialLoginPanel::Identity SocialLoginPanel::Current() const {
    return {_myFile, _avatar, ServerLogin::Token(), ServerLogin::LoginKind()};
}

void SocialLoginPanel::DownloadDataFromServer(const std::string& userID) {
    before_ = Current();
    SetWaiting(true);
    Download(userID);
}

void SocialLoginPanel::Download(const std::string& userID) {
    web()
        .Get(kAccountScript, Form::Action("GetUserData").Add("userID", userID))
        .Then(this, [this](const HttpReply& reply) { OnDownloaded(reply); });
}

void SocialLoginPanel::OnDownloaded(const HttpReply& reply) {
    if (!reply.Ok()) return Fail(reply.error);
    if (reply.body == "0") {
        // The server has no account for this player yet: it is made from the local state.
        return CreateAccount(WriteJson(GameStatic::ToUserSaveData()), _myFile, std::string(Device::Version()));
    }
    std::string error;
    const std::optional<UserSaveData> account = TryReadJson<UserSaveData>(reply.body, &error);
    if (!account) return Fail("the account cannot be read: " + error);
    ApplyAccount(*account);
    Log::Write("Account downloaded");
    world().LoadScene(kHubScene);
}

void SocialLoginPanel::CreateAccount(const std::string& json, const std::string& userID, const std::string& version) {
    const Form form =
        Form::Action("CreateUserData").Add("userID", userID).Add("DataJson", json).Add("VersionData", version);
    web().Post(kAccountScript, form).Then(this, [this](const HttpReply& reply) {
        if (!reply.Ok()) {
            // The new id stays, but as no login: the next start offers the panel again.
            Log::Write("The account could not be made: " + reply.error);
            ServerLogin::SetLoginKind(kNone);
            SetWaiting(false);
            return NativeDialogManager::ShowMessageDialog(texts().Get("login.failed"),
                                                          texts().Get("login.check-connection"));
        }
        Log::Write("Account made: " + reply.body);
        world().LoadScene(kHubScene);
    });
}

void SocialLoginPanel::SetWaiting(bool waiting) {
    if (_loadingDialog) _loadingDialog->SetActive(waiting);
    if (panel) panel->SetActive(!waiting);
}

void SocialLoginPanel::Fail(std::string_view why) {
    Log::Write(fmt::format("The account could not be fetched: {}", why));
    _myFile = before_.userID;
    _avatar = before_.avatar;
    ServerLogin::SetLoginKind(before_.kind);
    ServerLogin::Keep(before_.token);
    SetWaiting(false);
    NativeDialogManager::ShowMessageDialog(texts().Get("login.failed"), texts().Get("login.check-connection"));
}

}  // namespace tv
