#include "pvp/pvp_match.hpp"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "pvp/battle_requests.hpp"
#include "pvp/dialog_pvp.hpp"
#include "services/ads_controller.hpp"
#include "state/data_manager.hpp"

namespace tv {

TV_COMPONENT(PVPMatch, PVPController)
TV_COMPONENT(PVPReport, Component)
TV_COMPONENT(DialogWinPVP, EndDialog, star_1, star_2, star_3, btnBack, CheckAds, SetStar, AnimationEnded)

namespace {

constexpr float kStarGrowSeconds = 0.25f;

/// Decimal text, whole, or none.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// Logs how a request ended, never what was sent.
void Note(std::string_view action, const HttpReply& reply) {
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
    const PVPSides both = Sides();
    if (!both.player || !both.enemy) return Log::Write("The arena fight had no players to report");
    PVPReport::Send({*both.player, *both.enemy, _playerFormation, _opponentFormation, won},
                    _loading ? _loading.Instantiate() : nullptr);
}

Ref<PVPReport> PVPReport::Send(Fight fight, Ref<Object> waitView) {
    const Ref<Object> holder = NewObject("arena-report");
    holder->KeepAcrossScenes();
    const Ref<PVPReport> report = holder->Add<PVPReport>();
    report->waitView_ = waitView;
    if (waitView) waitView->SetActive(true);
    report->running_ = true;
    report->StartRoutine(report->Run(std::move(fight)));
    return report;
}

Routine PVPReport::Run(Fight fight) {
    const std::optional<int> playerRank = Number(fight.player.rank), opponentRank = Number(fight.opponent.rank);
    if (!playerRank || !opponentRank) {
        Log::Write("The arena fight's ranks are not numbers; nothing is reported");
        co_return End();
    }
    const int playerPower = Number(fight.player.power).value_or(0);
    const int opponentPower = Number(fight.opponent.power).value_or(0);
    if (fight.won) {
        const WebCall swap = arena::ChangeRank(fight.player.idUser, *playerRank, *opponentRank);
        co_await Await(swap);
        Note("ChangeRank", swap.Reply());
        if (!arena::Accepted(swap.Reply())) co_return End();
    }
    const int result = fight.won ? 1 : -1;
    const WebCall mine = arena::UpdateHistoryUser(fight.player.idUser, {.rankOwner = *playerRank,
                                                                        .avatar = fight.opponent.avatar,
                                                                        .name = fight.opponent.name,
                                                                        .rankOther = *opponentRank,
                                                                        .powerOther = opponentPower,
                                                                        .country = fight.opponent.country,
                                                                        .ownerTeam = fight.playerTeam,
                                                                        .otherTeam = fight.opponentTeam,
                                                                        .victory = result,
                                                                        .isAttack = 1});
    co_await Await(mine);
    Note("UpdateHistoryUser", mine.Reply());
    // After a win the opponent holds the player's old rank.
    const WebCall theirs = arena::UpdateHistoryOpponent({.rankOwner = fight.won ? *playerRank : *opponentRank,
                                                         .avatar = fight.player.avatar,
                                                         .name = fight.player.name,
                                                         .rankOther = *playerRank,
                                                         .powerOther = playerPower,
                                                         .country = fight.player.country,
                                                         .ownerTeam = fight.opponentTeam,
                                                         .otherTeam = fight.playerTeam,
                                                         .victory = -result,
                                                         .isAttack = -1});
    co_await Await(theirs);
    Note("UpdateHistoryOpponent", theirs.Reply());
    End();
}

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
        if (!star || shown++ >= count) continue;
        star->SetActive(true);
        Tween::Scale(*star, Vec2{0.f}, kStarGrowSeconds).From().SetEase(Ease::Linear);
    }
}

}  // namespace tv
