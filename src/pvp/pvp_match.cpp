/*
 * Takes an arena fight from the lobby's static state to the server, and runs the victory dialog.
 * PVPMatch supplies both sides to the battle; at the end its Report packs players, teams and
 * result into a Fight for PVPReport::Send. Send puts the report on a new object, where Run makes
 * the requests one after another as a routine and End removes the object. DialogWinPVP has no link
 * to the report: its stars, save and back button do not wait for the server.
 */
#include "pvp/pvp_match.hpp"

#include <optional>

#include <fmt/format.h>

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "pvp/dialog_pvp.hpp"
#include "services/ads_controller.hpp"
#include "state/arena_requests.hpp"
#include "state/data_manager.hpp"

namespace tv {

TV_COMPONENT(PVPMatch, PVPController)
TV_COMPONENT(PVPReport, Component)
TV_COMPONENT(DialogWinPVP, EndDialog, star_1, star_2, star_3, btnBack, CheckAds, SetStar, AnimationEnded)

namespace {

constexpr float kStarGrowSeconds = 0.25f;

/// Logs how a request ended, never what was sent.
void Note(std::string_view action, const HttpReply& reply) {
    // A successful reply is logged with its body, a failed one with its error text.
    Log::Write(fmt::format("{}: {}", action, reply.Ok() ? reply.body : reply.error));
}

}  // namespace

PVPSides PVPMatch::Sides() const {
    return {.player = Dialog_PVP::_playerInfoPVP,
            .enemy = Dialog_PVP::_enemyInfoPVP,
            .myTeam = Dialog_PVP::_myTeamFormation,
            .enemyTeam = Dialog_PVP::_enemyTeamFormation,
            .enemyUnits = Dialog_PVP::_enemyInfo};
}

void PVPMatch::Report(bool won) {
    // The sides are read again from the lobby's statics when the fight ends, so these must still
    // describe the same two players.
    const PVPSides both = Sides();
    if (!both.player || !both.enemy) return Log::Write("The arena fight had no players to report");
    // The players are copied into the Fight, so the lobby may load others while the report is
    // still running. Without a loading template the report runs with no wait view.
    PVPReport::Send({*both.player, *both.enemy, _playerFormation, _opponentFormation, won},
                    _loading ? _loading.Instantiate() : nullptr);
}

Ref<PVPReport> PVPReport::Send(Fight fight, Ref<Object> waitView) {
    const Ref<Object> holder = NewObject("arena-report");
    // The routine belongs to this object. If it went away with the battle scene, leaving early
    // could cut the chain between the rank swap and the histories.
    holder->KeepAcrossScenes();
    const Ref<PVPReport> report = holder->Add<PVPReport>();
    report->waitView_ = waitView;
    if (waitView) waitView->SetActive(true);
    // Set before the routine starts: should Run finish at once, as with an unreadable rank, End
    // clears the flag and nothing may set it again afterwards.
    report->running_ = true;
    report->StartRoutine(report->Run(std::move(fight)));
    return report;
}

// The fight is taken by value because a coroutine keeps its own copy of such a parameter across
// suspensions, while a reference could dangle after the first co_await. Each way out passes
// through End, which removes the wait view and the object.
Routine PVPReport::Run(Fight fight) {
    const std::optional<int> playerRank = ArenaServer::ReadDecimal(fight.player.rank),
                             opponentRank = ArenaServer::ReadDecimal(fight.opponent.rank);
    if (!playerRank || !opponentRank) {
        Log::Write("The arena fight's ranks are not numbers; nothing is reported");
        co_return End();
    }
    const int playerPower = ArenaServer::ReadDecimal(fight.player.power).value_or(0);
    const int opponentPower = ArenaServer::ReadDecimal(fight.opponent.power).value_or(0);
    if (fight.won) {
        const ArenaCall<ArenaStatus> swap = ArenaServer::ChangeRank(fight.player.idUser, *playerRank, *opponentRank);
        co_await Await(swap);
        Note("ChangeRank", swap.Web().Reply());
        // What follows relies on the ranks having changed places, so a refused or failed swap ends
        // the report here.
        if (!swap.Reply().Is("1")) co_return End();
    }
    const int result = fight.won ? 1 : -1;
    // The player's record describes the opponent, with both ranks as they stood before the fight:
    // a player at 120 who beats 95 stores 120 as rankUser and 95 as rank, though the swap is
    // already done.
    const ArenaCall<ArenaStatus> mine =
        ArenaServer::UpdateHistoryUser(fight.player.idUser, {.rankUser = *playerRank,
                                                             .avatar = fight.opponent.avatar,
                                                             .name = fight.opponent.name,
                                                             .rank = *opponentRank,
                                                             .power = opponentPower,
                                                             .country = fight.opponent.country,
                                                             .myTeam = fight.playerTeam,
                                                             .yourTeam = fight.opponentTeam,
                                                             .victory = result});
    co_await Await(mine);
    Note("UpdateHistoryUser", mine.Web().Reply());
    // After a win the opponent holds the player's old rank.
    const ArenaCall<ArenaStatus> theirs =
        ArenaServer::UpdateHistoryOpponent(fight.won ? *playerRank : *opponentRank, {.avatar = fight.player.avatar,
                                                                                     .name = fight.player.name,
                                                                                     .rank = *playerRank,
                                                                                     .power = playerPower,
                                                                                     .country = fight.player.country,
                                                                                     .myTeam = fight.opponentTeam,
                                                                                     .yourTeam = fight.playerTeam,
                                                                                     .victory = -result});
    // The opponent is addressed by rank, not by id. If 120 beats 95, the swap has moved the
    // opponent to 120, so the record goes there; after a loss it goes to 95. Teams and result are
    // mirrored, so a win stores 1 for the player and -1 for the opponent.
    co_await Await(theirs);
    Note("UpdateHistoryOpponent", theirs.Web().Reply());
    End();
}

// The wait view may have gone with its scene, hence the test. The object is destroyed last because
// it carries this component.
void PVPReport::End() {
    running_ = false;
    if (waitView_) waitView_->Destroy();
    object().Destroy();
}

void DialogWinPVP::CheckAds() {
    AdsController::ShowAdFull();
    if (const Ref<DataManager> data = DataManager::Instance()) data->SaveGame();
}

void DialogWinPVP::Start() {
    // The button stays locked until the clip fires AnimationEnded, so a clip without that event
    // would leave the player unable to use it.
    if (btnBack) btnBack->interactable = false;
}

void DialogWinPVP::AnimationEnded() {
    if (btnBack) btnBack->interactable = true;
}

void DialogWinPVP::OneStar() {
    Grow(1);
}

void DialogWinPVP::TwoStar() {
    Grow(2);
}

void DialogWinPVP::ThreeStar() {
    Grow(3);
}

void DialogWinPVP::Grow(int count) {
    int shown = 0;
    for (const Ref<Object>& star : {star_1, star_2, star_3}) {
        // A missing star is skipped before the counter moves, so it uses up none of the count:
        // with star_1 unset and a count of 2, star_2 and star_3 grow.
        if (!star || shown++ >= count) continue;
        star->SetActive(true);
        // From reverses the tween, so the star starts at zero and grows to the scale it has now.
        Tween::Scale(*star, Vec2{0.f}, kStarGrowSeconds).From().SetEase(Ease::Linear);
    }
}

}  // namespace tv
