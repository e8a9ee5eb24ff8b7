/*
 * Loads the arena's top list from the server and shows it as rows beneath the player's own data.
 * Opening starts a routine that fills the player's row from the record Dialog_PVP holds, waits for
 * the list, and then replaces the old rows with one TopRankPlayer per record. Each row reads its
 * own record: a medal or number, pictures, name, power and the icons of the team. The two exits
 * show another dialog and hide this one.
 */
#include "pvp/dialog_top_rank.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/arena_screen.hpp"
#include "pvp/country_table.hpp"
#include "pvp/dialog_pvp.hpp"
#include "state/arena_requests.hpp"

namespace tv {

TV_COMPONENT(TopRankPlayer, Component, rankIcon, spriteRankIcon, rankText, _avatar, _name, _country, _power, _heroesPos,
             _soldierPos, _heroOb, _soldierOb, arrIcon)
TV_COMPONENT(DialogTopRank, StandardDialog, _dialogPVP, _loading, _toprankPlayer, posTopRank, avatar, country,
             _nameUser, _rank, _power, _dialogRewardRank, OnClickClose, OpenRewardRankDialog)

namespace {

constexpr int kMedals = 3;

void PlaceIcon(const Template& icon, const Ref<Object>& under, const TopRankPlayer& row, int id) {
    if (!icon || !under) return;
    const Ref<Object> made = icon.Instantiate(under);
    made->SetLocalScale(Vec2{1.f});
    row.SetupTeam(made->Get<Image>(), std::to_string(id));
}

}  // namespace

void TopRankPlayer::SetupTeam(const Ref<Image>& image, const std::string& idSoldier) const {
    if (!image || idSoldier.empty()) return;
    // An id without an icon index, or an index past arrIcon, leaves the image as the template made
    // it.
    const std::optional<int> index = UnitIconIndex(idSoldier);
    if (index && static_cast<std::size_t>(*index) < arrIcon.size())
        image->sprite = arrIcon[static_cast<std::size_t>(*index)];
}

void TopRankPlayer::SetupTopRank(const PlayerInfomation& record) {
    const std::optional<int> rank = ArenaServer::ReadDecimal(record.rank);
    // A medal needs a readable rank from 1 to 3 and a sprite for it; anything else shows the rank
    // text as received. Rank 2 takes spriteRankIcon[1].
    const bool medal = rank && *rank >= 1 && *rank <= kMedals && *rank <= static_cast<int>(spriteRankIcon.size());
    if (rankIcon) rankIcon->SetActive(medal);
    if (rankText) rankText->SetActive(!medal);
    if (medal && rankIcon) {
        if (const Ref<Image> image = rankIcon->Get<Image>())
            image->sprite = spriteRankIcon[static_cast<std::size_t>(*rank - 1)];
    } else if (rankText) {
        ShowPlain(rankText->Get<Text>(), record.rank);
    }
    ArenaPictures::LoadAvatar(object(), _avatar, record.avatar);
    ShowPlain(_name, record.name);
    ArenaPictures::Load(object(), _country, FlagPath(record.country));
    ShowPlain(_power, record.power);
    // A team that cannot be read shows no icons; the row is whole otherwise.
    const std::optional<TeamFormation> team = TryReadJson<TeamFormation>(record.teamFormation);
    if (!team) return;
    int placed = 0;
    for (const HeroFormation& hero : team->heroFormation) {
        // The count is compared before it is raised, so exactly kMostHeroes icons are placed
        // before a longer team is cut off.
        if (placed++ == kMostHeroes) break;
        PlaceIcon(_heroOb, _heroesPos, *this, hero.m_ID);
    }
    placed = 0;
    for (const SoldierFormation& soldier : team->soldierFormation) {
        if (placed++ == kMostSoldiers) break;
        PlaceIcon(_soldierOb, _soldierPos, *this, soldier.m_ID);
    }
}

void DialogTopRank::OnOpen() {
    StartRoutine(GetTopRank(kCount));
}

void DialogTopRank::SetUpPlayerInfo() {
    const std::shared_ptr<const PlayerInfomation> player = Dialog_PVP::_playerInfoPVP;
    // Without a player record the fields keep what they last showed.
    if (!player) return;
    ArenaPictures::LoadAvatar(object(), avatar, player->avatar);
    ArenaPictures::Load(object(), country, FlagPath(player->country));
    ShowPlain(_nameUser, player->name);
    ShowPlain(_rank, player->rank);
    ShowPlain(_power, player->power);
}

Routine DialogTopRank::GetTopRank(int count) {
    // The spinner is a local of the routine, so it lasts through the wait and ends on every way
    // out.
    SpinnerCopy spinner(_loading);
    // Filling the player's row before the wait means it does not depend on the request.
    SetUpPlayerInfo();
    const ArenaCall<TopRank> call = ArenaServer::GetTop(count);
    co_await Await(call);
    const ArenaReply<TopRank> reply = call.Reply();
    if (reply.Failed()) {
        Log::Write("The top list could not be read: " + reply.error);
    } else if (reply.Is("0")) {
        Log::Write("Khong lay duoc rank");
    } else if (posTopRank && _toprankPlayer) {
        // Old rows go only once a usable reply is here, so the list is not emptied while loading.
        DestroyChildren(*posTopRank);
        int rows = 0;
        for (const PlayerInfomation& player : reply.record->topRank) {
            // Caps the rows at the number asked for, even if the reply holds more.
            if (rows++ == count) break;
            const Ref<Object> row = _toprankPlayer.Instantiate(posTopRank);
            row->SetLocalPosition(Vec3{0.f});
            row->SetLocalScale(Vec2{1.f});
            if (const Ref<TopRankPlayer> shown = row->Get<TopRankPlayer>()) shown->SetupTopRank(player);
        }
    }
}

void DialogTopRank::OnClickClose() {
    if (_dialogPVP) _dialogPVP->SetActive(true);
    object().SetActive(false);
}

void DialogTopRank::OpenRewardRankDialog() {
    // Leaving early keeps this dialog open when there is no other to show in its place.
    if (!_dialogRewardRank) return;
    _dialogRewardRank->SetActive(true);
    object().SetActive(false);
}

}  // namespace tv
