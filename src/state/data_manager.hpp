#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class SaveForms;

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

    /// The wait dialog shown while a PVP request runs.
    Template _dialogLoading;
    /// Shows the player a message from the save store (a damaged save restored, a save that failed). A toast unless
    /// something else is handed in.
    std::function<void(const std::string& text)> tellPlayer;

    void OnCreate() override;
    void Start() override;
    void OnSceneLoaded(std::string_view scene) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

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
    /// Reads each VIP date that is stored in a readable form; the others stay as they are.
    void LoadDayVIP();

    /// The game server's side. Uploads the account and then the PVP snapshot, side by side, also for an empty user
    /// id (a guest).
    void UploadData(const std::string& userId);
    void SetFormationTeam(const std::string& jsonData, int power, const std::string& userID,
                          const std::string& version);
    void MakeBattleUser(const std::string& userID);

private:
    void WriteGame(SaveForms& forms);
    void WriteTutorial(SaveForms& forms);
    /// Both, in one transaction.
    void SaveAll();
    /// Writes what has been set since the last save, and tells the player what the store has to say.
    void Commit();
    void TellNotices();
    bool SavesIn(std::string_view scene) const;

    bool started_ = false;

    static inline Ref<DataManager> _instance;
};

}  // namespace tv
