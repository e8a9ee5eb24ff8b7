/*
 * Shows an opponent's team and power and starts the fight against it. MakeContentDialog() reads
 * both JSON parts of the record before it changes anything, then puts the record, team and unit
 * snapshot into Dialog_PVP's static pointers, where they stay when StartBattlePVP() changes the
 * scene. Levels and power come from the opponent's snapshot, not from the player's own units. Face
 * and flag start as defaults and are loaded separately.
 */
#include "pvp/dialog_pvp_info.hpp"

#include "platform/content/content.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/arena_screen.hpp"
#include "pvp/country_table.hpp"
#include "pvp/dialog_player_team_info.hpp"
#include "pvp/dialog_pvp.hpp"
#include "pvp/team_power.hpp"
#include "state/arena_requests.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(Dialog_PVPInfo, StandardDialog, _heroInfo, _soldierInfo, _heroListPos, _soldierListPos, _dialogPVP,
             _avatar, _flag, defaultAvatar, defaultFlag, _nameOpponent, _powerOpponent, datableHeroes, datableSoldieres,
             StartBattlePVP, OnClickClose)

namespace {

constexpr const char* kBattleScene = "PVPMode";

// Gives null without a template or a parent, which ends the caller's loop. Scale and position are
// set anew, so the template's own do not count.
Ref<Object> PlaceCard(const Template& card, const Ref<Object>& under) {
    if (!card || !under) return {};
    const Ref<Object> made = card.Instantiate(under);
    made->SetLocalScale(Vec2{1.f});
    made->SetLocalPosition(Vec3{0.f});
    return made;
}

}  // namespace

bool Dialog_PVPInfo::MakeContentDialog(const std::shared_ptr<const PlayerInfomation>& record) {
    if (!record) return false;
    std::string why;
    std::optional<UserSavePVPData> snapshot = TryReadJson<UserSavePVPData>(record->infoPlayer, &why);
    std::optional<TeamFormation> team;
    // Tried only after the snapshot was read, so `why` keeps the first failure and the one test of
    // `team` covers both.
    if (snapshot) team = TryReadJson<TeamFormation>(record->teamFormation, &why);
    if (!team) {
        Log::Write("An opponent's team could not be read: " + why);
        return false;
    }
    Dialog_PVP::_enemyInfoPVP = record;
    GetFlag(record->country);
    ShowPlain(_nameOpponent, record->name);
    // Set before the load, so the previous opponent's face is not left under the new name.
    if (_avatar) _avatar->sprite = defaultAvatar;
    ArenaPictures::LoadAvatar(object(), _avatar, record->avatar);
    if (_heroListPos) DestroyChildren(*_heroListPos);
    if (_soldierListPos) DestroyChildren(*_soldierListPos);
    pvpDataUser = std::make_shared<const UserSavePVPData>(std::move(*snapshot));
    teamFormation = std::make_shared<const TeamFormation>(std::move(*team));
    Dialog_PVP::_enemyTeamFormation = teamFormation;
    Dialog_PVP::_enemyInfo = pvpDataUser;

    int placed = 0;
    for (const HeroFormation& hero : teamFormation->heroFormation) {
        // Compares before it counts: with a limit of 3, the entries see 0, 1 and 2, and the fourth
        // ends the loop.
        if (placed++ == kMostHeroes) break;
        const Ref<Object> card = PlaceCard(_heroInfo, _heroListPos);
        if (!card) break;
        for (const HeroPrefs& prefs : pvpDataUser->HeroPrefs) {
            // The snapshot is searched by id for the level to show. A hero missing from it keeps
            // the card as the template made it.
            if (static_cast<int>(prefs.m_id) != hero.m_ID) continue;
            if (const Ref<HeroPVPItemShow> show = card->Get<HeroPVPItemShow>()) show->SettingHeroItem(prefs);
            break;
        }
    }
    // Soldiers are counted afresh against their own limit.
    placed = 0;
    for (const SoldierFormation& soldier : teamFormation->soldierFormation) {
        if (placed++ == kMostSoldiers) break;
        const Ref<Object> card = PlaceCard(_soldierInfo, _soldierListPos);
        if (!card) break;
        for (const SoldierPrefs& prefs : pvpDataUser->SoldierPrefs) {
            if (prefs.m_id != soldier.m_ID) continue;
            if (const Ref<SoldierPVPItemShow> show = card->Get<SoldierPVPItemShow>()) show->SettingHeroItem(prefs);
            break;
        }
    }
    // Comes after the team and snapshot are stored, because it reads both from the members.
    SetPower();
    return true;
}

void Dialog_PVPInfo::GetFlag(const std::string& country) {
    nameFlag = std::string(FlagName(country));
    if (_flag) _flag->sprite = defaultFlag;
    ArenaPictures::Load(object(), _flag, FlagPath(country));
}

void Dialog_PVPInfo::SetPower() {
    if (!_powerOpponent || !teamFormation || !pvpDataUser) return;
    _powerOpponent->text = std::to_string(OpponentPower(*teamFormation, *pvpDataUser, datableHeroes, datableSoldieres));
}

void Dialog_PVPInfo::StartBattlePVP() {
    SoundManager::Play("ButtonClickSFX");
    if (!Dialog_PVP::_playerInfoPVP || !Dialog_PVP::_enemyInfoPVP) return;
    // Tested before any global is set, so when the scene is absent the toast is all that happens.
    if (!content().Has(std::string("scenes/") + kBattleScene)) {
        Utils::ShowToast(texts().Get("map.not-yet"), 480, 50);
        return;
    }
    if (const Ref<DataManager> manager = DataManager::Instance()) {
        manager->MakeBattleUser(Dialog_PVP::_playerInfoPVP->idUser);
    }
    GameStatic::isPVPMode = true;
    // Makes the next lobby load ask for new opponents; GetCompetitorInRank() sets it back to 0
    // once they have come.
    GameStatic::refreshPVP = 1;
    // Last, so that the new scene finds the mode and the player's battle data already set.
    world().LoadScene(kBattleScene);
}

void Dialog_PVPInfo::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    object().SetActive(false);
    if (_dialogPVP) _dialogPVP->SetActive(true);
}

}  // namespace tv
