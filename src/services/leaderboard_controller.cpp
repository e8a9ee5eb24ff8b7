/*
 * Fetches and shows the top list, and posts the player's score. `ShowLeaderboard` signs in first
 * when there is no token; `OnSignedIn` then keeps the token, posts the current count and, if the
 * player was not prompted, calls `ShowLeaderboard` again, which now goes on to open the screen.
 * The screen requests the list, and the reply is checked as a whole before a row is made. A failed
 * sign-in or an unusable list ends in an alert, while a failed score post is only logged.
 */
#include "services/leaderboard_controller.hpp"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/ui/text.hpp"
#include "services/native_dialog_manager.hpp"
#include "services/server_login.hpp"
#include "services/server_sign_in.hpp"
#include "state/game_static.hpp"

namespace tv {

TV_COMPONENT(LeaderboardRow, Component, rank, name, score, highlight)
TV_COMPONENT(LeaderboardScreen, Component, row, rows, player, status, OnClickClose)
TV_COMPONENT(LeaderboardController, Component, screen, signInDialog, count)

namespace {

using Json = nlohmann::json;

// Accepts 0 to 2147483647, so that the later `get<int>` cannot overflow. A larger number such as
// 2147483648 is refused, and so is 5.0, which JSON reads as a float.
bool IsInt(const Json& json) {
    return json.is_number_integer() && json.get<std::int64_t>() >= 0 &&
           json.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

std::optional<LeaderboardEntry> ReadEntry(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto rank = json.find("rank"), name = json.find("name"), score = json.find("score");
    if (rank == json.end() || name == json.end() || score == json.end()) return std::nullopt;
    if (!IsInt(*rank) || !name->is_string() || !IsInt(*score)) return std::nullopt;
    return LeaderboardEntry{rank->get<int>(), name->get<std::string>(), score->get<int>()};
}

void TellUnreachable() {
    NativeDialogManager::ShowMessageDialog(texts().Get("leaderboard.unreachable-title"),
                                           texts().Get("leaderboard.unreachable"));
}

}  // namespace

std::optional<LeaderboardPage> LeaderboardPage::Read(const std::string& text) {
    // With `false` as the last argument, bad JSON gives a discarded value instead of throwing, and
    // the object check below turns it away.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto top = json.find("top"), player = json.find("player");
    // The `player` key must be there even when its value is null: null means no place of their
    // own, a missing key means a bad reply.
    if (top == json.end() || !top->is_array() || player == json.end()) return std::nullopt;
    LeaderboardPage page;
    for (const Json& line : *top) {
        auto entry = ReadEntry(line);
        // One bad line refuses the whole page, so the screen never shows a list with gaps.
        if (!entry) return std::nullopt;
        page.top.push_back(std::move(*entry));
    }
    if (!player->is_null()) {
        page.player = ReadEntry(*player);
        if (!page.player) return std::nullopt;
    }
    return page;
}

void LeaderboardRow::Fill(const LeaderboardEntry& entry, bool mine) {
    if (rank) rank->text = std::to_string(entry.rank);
    if (name) name->text = mine ? texts().Get("leaderboard.you") : entry.name;
    if (score) score->text = std::to_string(entry.score);
    if (highlight) highlight->SetActive(mine);
}

void LeaderboardScreen::Load(int count) {
    if (status) status->text = texts().Get("common.loading");
    if (player) player->object().SetActive(false);
    web().Get("/leaderboard/top", Form().Add("count", count)).Then(this, [this](const HttpReply& reply) {
        const auto page = reply.Ok() ? LeaderboardPage::Read(reply.body) : std::nullopt;
        if (page) return Show(*page);
        Log::Write("The top list could not be had: " + (reply.Ok() ? std::string("an unreadable reply") : reply.error));
        // This destroys the screen's object, so what follows must not touch its members;
        // `TellUnreachable` is a free function and does not.
        OnClickClose();
        TellUnreachable();
    });
}

void LeaderboardScreen::Show(const LeaderboardPage& page) {
    if (status) status->text = page.top.empty() ? texts().Get("leaderboard.empty") : "";
    for (const LeaderboardEntry& entry : page.top) {
        const Ref<Object> made = row.Instantiate(rows);
        // Entries carry no account id, so the player's row is found by rank and name together.
        // Rank alone would also mark another account that shares the rank.
        const bool mine = page.player && page.player->rank == entry.rank && page.player->name == entry.name;
        if (const Ref<LeaderboardRow> line = made->Get<LeaderboardRow>()) line->Fill(entry, mine);
    }
    // `Load` hid this row, and it stays hidden when the page has no place for the player.
    if (player && page.player) {
        player->object().SetActive(true);
        player->Fill(*page.player, true);
    }
}

void LeaderboardScreen::OnClickClose() {
    object().SetActive(false);
    object().Destroy();
}

void LeaderboardController::ShowLeaderboard() {
    const Ref<LeaderboardController> self = Instance();
    if (!self) return Log::Fault("the leaderboard was asked for before its service was made");
    if (!web().HasToken()) {
        SignInToServer(self->signInDialog, texts().Get("login.sign-in"), self.get(),
                       [self](const SignInResult& result) { self->OnSignedIn(result); });
        return;
    }
    // A second tap while the screen is up does not open another one.
    if (Find<LeaderboardScreen>()) return;
    const Ref<Object> made = self->screen.Instantiate();
    if (const Ref<LeaderboardScreen> shown = made->Get<LeaderboardScreen>()) {
        // A `count` of 0 asks for 1 player, and 500 asks for 100.
        shown->Load(std::clamp(self->count, 1, 100));
    } else {
        Log::Fault("'" + self->screen.Path() + "' has no LeaderboardScreen");
        made->Destroy();
    }
}

void LeaderboardController::OnSignedIn(const SignInResult& result) {
    if (result.outcome == SignInResult::Outcome::Failed) {
        Log::Write("Sign-in failed");
        return TellUnreachable();
    }
    // An outcome that is neither a failure nor a sign-in ends here without an alert.
    if (result.outcome != SignInResult::Outcome::SignedIn) return;
    Log::Write("Player is signed");
    // Kept before the two calls below, because both start by checking `web().HasToken()`.
    ServerLogin::Keep(result.account.token);
    // Does not wait for the server's answer; the list may be requested while this is still under
    // way.
    PostScore(GameStatic::TrackingEnemiesDestroyed);
    if (!result.asked) ShowLeaderboard();
}

void LeaderboardController::PostScore(int score) {
    const Ref<LeaderboardController> self = Instance();
    if (!self || !web().HasToken()) return;
    web().Post("/leaderboard/score", Form().Add("score", score)).Then(self.get(), [](const HttpReply& reply) {
        Log::Write(reply.Ok() ? "Score submitted successfully" : "Failed to submit score: " + reply.error);
    });
}

}  // namespace tv
