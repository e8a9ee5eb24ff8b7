#pragma once

#include <string>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/net/transport.hpp"
#include "services/one_per_process.hpp"

namespace tv {

struct SignInResult;
class Text;

/// One line of the top list.
struct LeaderboardEntry {
    int rank = 0;
    std::string name;
    int score = 0;
};

/// The top list as the game server sends it: `{"top": [{"rank", "name", "score"}...], "player": {...} or null}`.
/// None when any part of it is missing or of the wrong kind.
struct LeaderboardPage {
    std::vector<LeaderboardEntry> top;
    std::optional<LeaderboardEntry> player;

    static std::optional<LeaderboardPage> Read(const std::string& json);
};

/// One row of the leaderboard screen.
class LeaderboardRow final : public Component {
public:
    Ref<Text> rank;
    Ref<Text> name;
    Ref<Text> score;
    /// Shown on the player's own row.
    Ref<Object> highlight;

    /// The player's own row reads "You" whatever the account is called.
    void Fill(const LeaderboardEntry& entry, bool mine);
};

/// The leaderboard screen: asks the server for the top list, shows it with the player's own place below, and
/// closes with its button. When the list cannot be had it closes and says so in an alert.
class LeaderboardScreen final : public Component {
public:
    Template row;
    /// Where the rows go, in rank order.
    Ref<Object> rows;
    Ref<LeaderboardRow> player;
    /// Says that the list is on its way, or that nobody has a score yet.
    Ref<Text> status;

    void Load(int count);
    void OnClickClose();

private:
    void Show(const LeaderboardPage& page);
};

/// The one leaderboard: the player's all-time count of enemies destroyed, kept by the game server for the account
/// that is signed in. A player who is not signed in is signed in first: with the embedded server that needs no
/// prompt, so the list opens at once; with a remote one the player taps again once the dialog is done.
class LeaderboardController final : public OnePerProcess<LeaderboardController> {
public:
    Template screen;
    /// Asks for a name and a password when the server is a remote one.
    Template signInDialog;
    /// How many players the top list shows: 1 to 100.
    int count = 20;

    /// The hub's rank button.
    static void ShowLeaderboard();
    /// The server keeps the best score of the account; nothing happens while nobody is signed in.
    static void PostScore(int score);

private:
    void OnSignedIn(const SignInResult& result);
};

}  // namespace tv
