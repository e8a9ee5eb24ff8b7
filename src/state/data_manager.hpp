#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

class Form;
class WebCall;
class SaveForms;
struct UserSaveData;

/// Copies an account, as the game server keeps it, into the game state, as its download after a sign-in does.
void ApplyAccount(const UserSaveData& account);

/// The one save manager: copies `GameStatic` to and from the device save store, and hands the account to the game
/// server. It lives on an object of the boot scene and is kept across every later scene.
///
/// On its creation the first run writes a new player's state and marks the first run done; later runs load. It saves
/// when a scene other than the boot and title scenes loads, when the game is paused outside them, and at quit. The
/// store is the world's `SaveStore` and the obscuring key the world's `Obscuring`; the program hands both in.
class DataManager final : public Component {
public:
    /// The manager; none before the boot scene makes it.
    static Ref<DataManager> Instance() { return _instance; }

    /// The wait view, shown while the account is fetched or made and while a PVP request runs: made when the first
    /// of them starts and removed when the last ends. Its shade takes every tap meanwhile. `ui/AccountWait` unless
    /// content names another.
    Template _dialogLoading;
    /// Shows the player a message from the save store (a damaged save restored, a save that failed). A toast unless
    /// something else is handed in.
    std::function<void(const std::string& text)> tellPlayer;

    void OnCreate() override;
    void Start() override;
    void OnSceneLoaded(std::string_view scene) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// Loads on later runs; on the first, writes the new player's state and marks the first run done, all in one go.
    void GameLaunch();
    /// Writes the game state, but for the tutorial flags and the VIP dates.
    void SaveGame();
    /// Reads what `SaveGame` writes, then the tutorial flags and the VIP dates. An entry that is absent or cannot be
    /// read keeps a new player's value; record arrays take a new player's length and their numbers are brought into
    /// range.
    void LoadGame();
    void SaveTutorial();
    void LoadTutorial();
    /// Sets both VIP dates to the day of `now` and stores them.
    void SaveDayVIP(std::chrono::system_clock::time_point now);
    /// Reads each VIP date that is stored in a readable form; one that cannot be read counts as never set, and one
    /// that is not stored stays as it is.
    void LoadDayVIP();

    /// The game server's side. Requests carry the signed-in token that the web client holds; a status other than
    /// 2xx, or no answer within the transport's time, is a failure that is logged and not tried again. Neither tokens
    /// nor bodies are logged. An empty user id is sent as it is; the server keeps nothing under it.
    ///
    /// Uploads the account and then the PVP snapshot, side by side; also for a guest, under the id kept from an
    /// earlier sign-in or an empty one.
    void UploadData(const std::string& userId);
    /// Sends the PVP line-up; the wait view shows until the reply.
    void SetFormationTeam(const std::string& jsonData, int power, const std::string& userID,
                          const std::string& version);
    /// Tells the server that a PVP fight starts; the wait view shows until the reply.
    void MakeBattleUser(const std::string& userID);

    /// The account that a sign-in gave.
    struct Account {
        std::string userID;
        std::string avatar;
        int loginKind = 0;
    };
    /// How an account's sync after a sign-in ended.
    enum class Synced {
        Fetched,  ///< The server's account replaced the local state.
        Made,     ///< The server had none yet; it was made from the local state.
        NotMade,  ///< The server had none and would not make it: the new id stays, with no login kind, so that the
                  ///< next start offers the sign-in again.
        Failed,   ///< No whole account came: the user id, avatar and login kind from before are back.
    };
    /// After a sign-in, with the web client already sending the account's token: makes `account` the player's and
    /// fetches its state from the game server, with the wait view shown. An account that reads whole replaces the
    /// local state; when the server has none yet, it is made from the local state. Then the hub loads, which saves
    /// and uploads.
    ///
    /// A reply that is not 2xx, or is not a whole account, is a failed download, and nothing of it is copied. The
    /// identity from before comes back, so that no upload writes the local state over the account. Whatever the end,
    /// the wait view goes, and then `done` hears it (it is dropped with `owner`): the caller tells the player. One at
    /// a time.
    void DownloadAccount(Account account, Entity* owner, std::function<void(Synced)> done);
    /// While a download runs.
    bool IsSyncing() const { return syncing_; }

private:
    void WriteGame(SaveForms& forms);
    void WriteTutorial(SaveForms& forms);
    /// Both, in one transaction.
    void SaveAll();
    /// Writes what has been set since the last save, and tells the player what the store has to say.
    void Commit();
    void TellNotices();
    bool SavesIn(std::string_view scene) const;

    Routine SyncAccount(Account before, Ref<Entity> owner, std::function<void(Synced)> done);
    /// Posts to the game server and logs the error, or `done` followed by the reply; with `wait`, the wait view
    /// shows until the reply.
    void Send(std::string done, const std::string& script, const Form& form, bool wait);
    /// Logs the error, or `done` followed by the reply, of a request on its way; with `wait`, as `Send`.
    void Logged(std::string done, const WebCall& call, bool wait);
    void ShowWait();
    void HideWait();

    bool started_ = false;
    bool syncing_ = false;
    int waits_ = 0;
    Ref<Object> waitView_;

    static inline Ref<DataManager> _instance;
};

}  // namespace tv
