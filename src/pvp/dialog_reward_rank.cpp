/*
 * Shows the player's arena row and pays out a rank reward. Opening the dialog resets the button to
 * its claimed look, fills the row from the player record that Dialog_PVP holds, and lights the
 * button if that record says a reward is open. A tap passes through Reward to the server request,
 * and the rank in the reply picks the band that CheckRewardForUser pays. Two flags guard the tap:
 * isCanReward says a reward is open, and claiming_ says a request is still running.
 */
#include "pvp/dialog_reward_rank.hpp"

#include "hub/dialog_view.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/arena_screen.hpp"
#include "pvp/country_table.hpp"
#include "pvp/dialog_pvp.hpp"
#include "state/arena_requests.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(DialogRewardRank, StandardDialog, DialogPVP, _dialogLoading, _btnRankReward, canReward, rewarded,
             _lightAfter, avatar, country, _nameUser, _rank, _power, _dialogPVPView, CheckReward, Reward, OnClickClose)

RankReward RewardOfRank(int rank) {
    struct Band {
        int upTo;
        RankReward reward;
    };
    // The bands must stay in ascending order, because the first upper bound that holds the rank
    // wins: rank 7 passes 1, 2 and 3, stops at 10 and pays 200 diamonds and 35 coins. A rank below
    // 1 would match the first band, so CheckRewardForUser turns it away beforehand.
    static constexpr Band kBands[] = {{1, {600, 100}},  {2, {450, 70}},   {3, {300, 50}},   {10, {200, 35}},
                                      {100, {100, 25}}, {1000, {50, 15}}, {5000, {30, 10}}, {10000, {20, 5}}};
    for (const Band& band : kBands) {
        if (rank <= band.upTo) return band.reward;
    }
    // Ranks past 10000 get diamonds only.
    return {10, 0};
}

void DialogRewardRank::OnOpen() {
    CheckReward();
}

void DialogRewardRank::CheckReward() {
    StartRoutine(CheckRankReward());
}

Routine DialogRewardRank::CheckRankReward() {
    // The closed state is set before the record is looked at, so a missing player leaves nothing
    // to claim.
    claiming_ = false;
    isCanReward = false;
    if (_btnRankReward) _btnRankReward->sprite = rewarded;
    if (_lightAfter) _lightAfter->SetActive(false);
    const std::shared_ptr<const PlayerInfomation> player = Dialog_PVP::_playerInfoPVP;
    if (!player) co_return;
    // The row fills at once; the pictures come when they come.
    ArenaPictures::LoadAvatar(object(), avatar, player->avatar);
    ArenaPictures::Load(object(), country, FlagPath(player->country));
    ShowPlain(_nameUser, player->name);
    ShowPlain(_rank, player->rank);
    ShowPlain(_power, player->power);
    // A flag that does not read as a number compares unequal to 1 and leaves the button closed.
    if (ArenaServer::ReadDecimal(player->isReward) == 1) {
        if (_btnRankReward) _btnRankReward->sprite = canReward;
        if (_lightAfter) {
            _lightAfter->SetActive(true);
            _lightAfter->SetLocalRotation(0.f);
            Tween::RotateLocal(*_lightAfter, 359.f, 1.f, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1);
        }
        isCanReward = true;
    }
}

void DialogRewardRank::Reward() {
    if (!isCanReward) {
        SoundManager::Play("ErrorSFX");
        Utils::ShowToast(texts().Get("pvp.reward-later"), 680, 50);
        return;
    }
    const std::shared_ptr<const PlayerInfomation> player = Dialog_PVP::_playerInfoPVP;
    // A second tap while the first request is awaited stops here, so one reward is not asked for
    // twice.
    if (claiming_ || !player) return;
    SoundManager::Play("CoinDropSFX");
    const std::optional<int> pending = ArenaServer::ReadDecimal(player->rankReward);
    if (pending && *pending != 0) StartRoutine(GetRewardInRank(player->idUser));
}

// The id is taken by value so that the routine holds its own copy across the wait.
Routine DialogRewardRank::GetRewardInRank(std::string userID) {
    claiming_ = true;
    {
        // The inner block ends the spinner's life before claiming_ is lowered, on failure as on
        // success.
        SpinnerCopy spinner(_dialogLoading);
        const ArenaCall<int> call = ArenaServer::GetRewardUser(userID);
        co_await Await(call);
        const ArenaReply<int> reply = call.Reply();
        if (reply.Failed()) {
            Log::Write("The rank reward could not be claimed: " + reply.error);
        } else if (reply.record) {
            CheckRewardForUser(*reply.record);
        }
    }
    claiming_ = false;
}

void DialogRewardRank::CheckRewardForUser(int rank) {
    if (rank < 1) return;
    const RankReward reward = RewardOfRank(rank);
    GameStatic::SetDiamond(GameStatic::Diamond() + reward.diamonds);
    if (reward.coins > 0) GameStatic::PVPCoin += reward.coins;
    // Saving comes after both balances are raised, so the save holds the whole reward, and before
    // the pop-up is built.
    if (const Ref<DataManager> manager = DataManager::Instance()) manager->SaveGame();
    Rewarded();
    if (_dialogPVPView) {
        const Ref<Object> view = _dialogPVPView.Instantiate(&object());
        view->SetLocalScale(Vec2{1.f});
        view->SetLocalPosition(Vec3{0.f});
        if (const Ref<Dialog_View> shown = view->Get<Dialog_View>())
            shown->SettingPVPView(reward.diamonds, reward.coins);
    }
}

void DialogRewardRank::Rewarded() {
    if (_btnRankReward) _btnRankReward->sprite = rewarded;
    if (_lightAfter) _lightAfter->SetActive(false);
    isCanReward = false;
}

void DialogRewardRank::OnClickClose() {
    if (DialogPVP) DialogPVP->SetActive(true);
    object().SetActive(false);
}

}  // namespace tv
