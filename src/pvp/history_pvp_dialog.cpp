/*
 * Builds the list of past arena fights from the records held in the static members of Dialog_PVP.
 * OnOpen creates a row per fight, SetUpDialog decides which side of the row the record's owner
 * takes, and PlaceTeam adds a widget per unit, whose SoldierTeam part sets icon and level. The
 * history and the player's own data must be in place before the first opening, since later
 * openings reuse the rows already made.
 */
#include "pvp/history_pvp_dialog.hpp"

#include "platform/content/reflect.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/arena_screen.hpp"
#include "pvp/dialog_pvp.hpp"
#include "state/arena_requests.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(SoldierTeam, Component, avatar, level, arrIcon)
TV_COMPONENT(PVPHistoryItem, Component, avatarMyTeam, avatarOpponentTeam, _nameMyTeam, _nameOpponentTeam, _myRank,
             _opponentRank, statusBattle, _myHeroesTransform, _mySoldierTransform, _opponentHeroTransform,
             _opponentSoldierTransform, heroItem, soldierItem, winSprite, loseSprite)
TV_COMPONENT(HistoryPVPDialog, StandardDialog, _pvpHistoryBattle, _contentTransform, _pvpDialog, emptyNote,
             OnClickClose)

namespace {

constexpr float kHeroScale = 0.6f;
constexpr float kSoldierScale = 0.4f;
/// The most fights a history shows.
constexpr std::size_t kMostRows = 50;

}  // namespace

// An id without an icon index, or an index past the end of arrIcon, leaves the picture that the
// widget came with. The level is written either way.
void SoldierTeam::SetupTeam(const std::string& idSoldier, int shownLevel) {
    if (const std::optional<int> index = UnitIconIndex(idSoldier); index && avatar) {
        if (static_cast<std::size_t>(*index) < arrIcon.size())
            avatar->sprite = arrIcon[static_cast<std::size_t>(*index)];
    }
    if (level) level->text = std::to_string(shownLevel);
}

void PVPHistoryItem::PlaceTeam(const PVPFormationHistory& team, const Ref<Object>& heroes,
                               const Ref<Object>& soldiers) {
    // Units without a readable id or a level of their own are left out.
    const std::size_t units = std::min(
        {team.idSoldier.size(), team.levelSoldier.size(), static_cast<std::size_t>(kMostHeroes + kMostSoldiers)});
    // Ids and levels are parallel lists, so the shorter one sets the bound: five ids with four
    // levels give four units. The third limit caps the widgets that one record can create.
    for (std::size_t j = 0; j < units; ++j) {
        const std::optional<int> id = ArenaServer::ReadDecimal(team.idSoldier[j]);
        if (!id) continue;
        // Soldier ids such as 63005 lie below 90001, so this one comparison chooses widget, parent
        // and scale.
        const bool hero = *id >= 90001;
        const Template& widget = hero ? heroItem : soldierItem;
        const Ref<Object>& parent = hero ? heroes : soldiers;
        if (!widget || !parent) continue;
        const Ref<Object> made = widget.Instantiate(parent);
        made->SetLocalScale(Vec2{hero ? kHeroScale : kSoldierScale});
        if (const Ref<SoldierTeam> unit = made->Get<SoldierTeam>())
            unit->SetupTeam(team.idSoldier[j], team.levelSoldier[j]);
    }
}

void PVPHistoryItem::SetUpDialog(const PVPHistory& history) {
    const std::shared_ptr<const PlayerInfomation>& owner = Dialog_PVP::_playerInfoPVP;
    const std::string ownerAvatar = owner ? owner->avatar : std::string();
    const std::string ownerName = owner ? owner->name : std::string();
    // The attacker stands on the left. With isAttack 1, rankUser 40 and rankComperit 35, the row
    // reads 40 left and 35 right; with another isAttack value the owner defended, and it reads 35
    // left and 40 right.
    const bool attacked = history.isAttack == 1;
    ArenaPictures::LoadAvatar(object(), avatarMyTeam, attacked ? ownerAvatar : history.avatarComperit);
    ArenaPictures::LoadAvatar(object(), avatarOpponentTeam, attacked ? history.avatarComperit : ownerAvatar);
    ShowPlain(_nameMyTeam, attacked ? ownerName : history.nameComperit);
    ShowPlain(_nameOpponentTeam, attacked ? history.nameComperit : ownerName);
    ShowPlain(_myRank, std::to_string(attacked ? history.rankUser : history.rankComperit));
    ShowPlain(_opponentRank, std::to_string(attacked ? history.rankComperit : history.rankUser));
    // The result is the record owner's, whichever side the owner stands on. A value other than 1,
    // such as the -1 stored for a defeat, shows the losing sprite.
    if (statusBattle) statusBattle->sprite = history.victory == 1 ? winSprite : loseSprite;
    PlaceTeam(attacked ? history.myTeam : history.yourTeam, _myHeroesTransform, _mySoldierTransform);
    PlaceTeam(attacked ? history.yourTeam : history.myTeam, _opponentHeroTransform, _opponentSoldierTransform);
}

void HistoryPVPDialog::OnOpen() {
    // Without this guard a second opening would add the same rows again below the first ones.
    if (built_) return;
    built_ = true;
    // Holding a shared pointer of its own keeps the records alive while the rows are built, even
    // if the static member is replaced.
    const std::shared_ptr<const PlayerHistory> history = Dialog_PVP::_pvpHistory;
    std::size_t rows = 0;
    if (history && _contentTransform && _pvpHistoryBattle) {
        const auto& fights = history->PVPHistory;
        // New fights stand at the end of the list, so it is walked backwards: of 60 fights the
        // last 50 are shown and the oldest ten are left out.
        for (auto it = fights.rbegin(); it != fights.rend() && rows < kMostRows; ++it, ++rows) {
            const Ref<Object> row = _pvpHistoryBattle.Instantiate(_contentTransform);
            row->SetLocalScale(Vec2{1.f});
            if (const Ref<PVPHistoryItem> item = row->Get<PVPHistoryItem>()) item->SetUpDialog(*it);
        }
    }
    if (emptyNote) emptyNote->SetActive(rows == 0);
}

void HistoryPVPDialog::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    // The dialog is hidden, not destroyed, so its rows are still there at the next opening.
    object().SetActive(false);
    if (_pvpDialog) _pvpDialog->SetActive(true);
}

}  // namespace tv
