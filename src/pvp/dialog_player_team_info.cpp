/*
 * Turns the arena team, kept as JSON in the player's record, into tiles and a power figure, and
 * sends an edited team back to the server. The edited team lives in two static lists,
 * heroFormation and soldierFormation; tiles, power and upload all read them through Edited().
 * Opening fills the lists from the record, while a picker's hand-back replaces one of them and
 * goes through Reopen(), which redraws and then uploads. Dialog_PVP::_myTeamFormation changes only
 * when the server answers "1", so the team on screen can be ahead of the one that fights.
 */
#include "pvp/dialog_player_team_info.hpp"

#include <fmt/format.h>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/dialog_pvp.hpp"
#include "pvp/dialog_unit_select_pvp.hpp"
#include "pvp/team_power.hpp"
#include "state/arena_requests.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/social_login_controller.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(HeroPVPItemShow, Component, _avatar, _level, _heroesHead)
TV_COMPONENT(SoldierPVPItemShow, Component, _avatar, _level, _heroesHead)
TV_COMPONENT(DialogPlayerTeamInfo, StandardDialog, _heroInfo, _soldierInfo, _heroListPos, _soldierListPos,
             _heroSelectionDialog, _soldierSelectionDialog, _dialogPVP, powerTXT, nameTxt, datableHeroes,
             datableSoldieres, _loading, OpenHeroSelection, OpenSoldierSelection, OnClickClose)

namespace {

// Subtracted from a hero's id to find the face: 90001 shows face 0, 90003 face 2.
constexpr int kFirstHero = 90001;
constexpr int kToastWidth = 480, kToastHeight = 50;

/// The place of a legend soldier among the fifteen: 61001..61005, 62001..62005, 63001..63005.
int LegendIndex(int id) {
    // 62003 gives family 1 and rank 2, so place 7. Both parts are checked on their own: 61006 has
    // rank 5 and gives -1 instead of running on into the next family's faces.
    const int family = id / 1000 - 61, rank = id % 1000 - 1;
    return family >= 0 && family < 3 && rank >= 0 && rank < 5 ? family * 5 + rank : -1;
}

// An index outside the list, such as the -1 from LegendIndex, or an empty slot leaves the image as
// it was.
void ShowFace(const Ref<Image>& image, const std::vector<Sprite>& faces, int index) {
    if (image && index >= 0 && index < static_cast<int>(faces.size()) && faces[index]) image->sprite = faces[index];
}

void Clear(const Ref<Object>& list) {
    if (!list) return;
    for (const Ref<Object>& tile : list->Children()) tile->Destroy();
}

}  // namespace

void HeroPVPItemShow::SettingHeroItem(const HeroPrefs& hero) {
    ShowFace(_avatar, _heroesHead, static_cast<int>(hero.m_id) - kFirstHero);
    if (_level) _level->text = texts().Format("pvpteam.level", hero.m_level);
}

void SoldierPVPItemShow::SettingHeroItem(const SoldierPrefs& soldier) {
    ShowFace(_avatar, _heroesHead, LegendIndex(soldier.m_id));
    if (_level) _level->text = std::to_string(soldier.m_level);
}

void DialogPlayerTeamInfo::OnOpen() {
    // Reading and clearing the flag in one step skips just the opening that Reopen() causes.
    // Filling from the record there would overwrite the selection a picker has just handed back,
    // because an upload does not update that record.
    if (std::exchange(returning_, false)) return;
    // The lobby hands its copy of the player's record in as it opens the dialog; without one there is none to show.
    if (Dialog_PVP::_playerInfoPVP) MakeContentDialog(*Dialog_PVP::_playerInfoPVP);
}

void DialogPlayerTeamInfo::MakeContentDialog(const PlayerInfomation& playerInfo) {
    std::string unreadable;
    std::optional<TeamFormation> team = TryReadJson<TeamFormation>(playerInfo.teamFormation, &unreadable);
    if (!team) {
        Log::Write("The player's arena team cannot be read: " + unreadable);
        // An empty team, so that the lines below have one to copy; the static lists then count as
        // filled, though they hold nothing.
        team.emplace();
    }
    teamFormation = std::make_shared<const TeamFormation>(*team);
    heroFormation = team->heroFormation;
    soldierFormation = team->soldierFormation;
    RefreshData();
}

void DialogPlayerTeamInfo::RefreshData() {
    Clear(_heroListPos);
    Clear(_soldierListPos);
    const TeamFormation team = Edited();
    for (const HeroFormation& hero : team.heroFormation) {
        const HeroPrefs* record = GameStatic::getHeroPref(hero.m_ID);
        // A formation entry gives only the id here; face and level come from the player's own unit
        // record. A unit without such a record gets no tile but stays in the edited team.
        if (!_heroInfo || !_heroListPos || !record) continue;
        const Ref<Object> tile = _heroInfo.Instantiate(_heroListPos);
        if (const Ref<HeroPVPItemShow> show = tile->Get<HeroPVPItemShow>()) show->SettingHeroItem(*record);
    }
    for (const SoldierFormation& soldier : team.soldierFormation) {
        const SoldierPrefs* record = GameStatic::getSoldierPref(soldier.m_ID);
        if (!_soldierInfo || !_soldierListPos || !record) continue;
        const Ref<Object> tile = _soldierInfo.Instantiate(_soldierListPos);
        if (const Ref<SoldierPVPItemShow> show = tile->Get<SoldierPVPItemShow>()) show->SettingHeroItem(*record);
    }
    SetTextPlayer();
}

// Returns a copy, with a list that was never filled taken as empty, so callers need not test the
// optionals.
TeamFormation DialogPlayerTeamInfo::Edited() const {
    TeamFormation team;
    if (heroFormation) team.heroFormation = *heroFormation;
    if (soldierFormation) team.soldierFormation = *soldierFormation;
    return team;
}

void DialogPlayerTeamInfo::SetTextPlayer() {
    power = OwnTeamPower(Edited(), datableHeroes, datableSoldieres);
    if (powerTXT) powerTXT->text = std::to_string(power);
    if (nameTxt) {
        // The name as the player typed it, never read as markup.
        nameTxt->richText = false;
        nameTxt->text = Dialog_PVP::_playerInfoPVP ? Dialog_PVP::_playerInfoPVP->name : "";
    }
}

void DialogPlayerTeamInfo::UploadTeamInfo() {
    // None means that no record has filled the dialog yet, and there is nothing to send. An empty
    // list is not none and passes.
    if (!heroFormation) return;
    // The reply handler holds this same object, so the team stored on success is exactly the one
    // sent, even if the static lists have changed since.
    auto team = std::make_shared<const TeamFormation>(Edited());
    power = OwnTeamPower(*team, datableHeroes, datableSoldieres);
    if (powerTXT) powerTXT->text = std::to_string(power);
    Ref<Object> spinner = _loading ? _loading.Instantiate() : nullptr;
    if (spinner) spinner->SetActive(true);
    // Raised before the request goes out, so that the reply, however soon it comes, is what clears
    // it.
    uploading_ = true;
    ArenaServer::SetFormationPVP(SocialLoginController::_myFile, power, WriteJson(*team),
                                 std::string(Device::Version()))
        .Then(this, [this, team, spinner](const ArenaReply<ArenaStatus>& reply) {
            uploading_ = false;
            if (spinner) spinner->Destroy();
            // Logs the error, else the fixed answer, else the record. The last is read without a
            // test, so a reply that neither failed nor is fixed must carry a record.
            Log::Write("SetFormationPVP: " +
                       (reply.Failed() ? reply.error : (reply.fixed ? *reply.fixed : *reply.record)));
            if (!reply.Is("1")) return Utils::ShowToast(texts().Get("pvpname.network"), kToastWidth, kToastHeight);
            // Only a team that the server keeps is the one the next fight fields.
            Dialog_PVP::_myTeamFormation = team;
        });
}

void DialogPlayerTeamInfo::OpenHeroSelection() {
    OpenPicker(_heroSelectionDialog);
}

void DialogPlayerTeamInfo::OpenSoldierSelection() {
    OpenPicker(_soldierSelectionDialog);
}

void DialogPlayerTeamInfo::OpenPicker(const Ref<Object>& picker) {
    SoundManager::Play("ButtonClickSFX");
    // No picker opens during an upload, so a hand-back cannot start a second one beside the first.
    if (!picker || uploading_) return;
    // The component found on the picker tells which kind it is. The team is set before the picker
    // is switched on, so it is already there when the picker opens.
    if (const Ref<DialogHeroSelectPVPController> heroes = picker->Get<DialogHeroSelectPVPController>()) {
        heroes->_team = teamFormation;
    } else if (const Ref<DialogSoldierSelectPVPController> soldiers = picker->Get<DialogSoldierSelectPVPController>()) {
        soldiers->_team = teamFormation;
    }
    picker->SetActive(true);
    object().SetActive(false);
}

void DialogPlayerTeamInfo::TakeHeroes(std::vector<HeroFormation> heroes) {
    // A picker left with no hero keeps the heroes from before: a team always fields one.
    if (!heroes.empty()) heroFormation = std::move(heroes);
    Reopen();
}

void DialogPlayerTeamInfo::TakeSoldiers(std::vector<SoldierFormation> soldiers) {
    // Unlike the heroes, an empty selection is taken as it is: a team may go without soldiers.
    soldierFormation = std::move(soldiers);
    Reopen();
}

void DialogPlayerTeamInfo::Reopen() {
    // Must be up before the dialog is switched on, since OnOpen() tests it.
    returning_ = true;
    object().SetActive(true);
    RefreshData();
    UploadTeamInfo();
}

void DialogPlayerTeamInfo::OnClickClose() {
    // The dialog stays until the upload is answered, so the way back to the lobby does not
    // overtake the answer.
    if (uploading_) return;
    SoundManager::Play("ButtonClickSFX");
    CloseDialog();
    if (_dialogPVP) _dialogPVP->SetActive(true);
}

}  // namespace tv
