/*
 * Takes a new arena player from a typed name to a record on the server. SubmitName checks the name
 * and starts GetLocalTime, which finds the country, rates the starter team, posts the record and,
 * on the reply "1", opens dialogPVP and hides this dialog. busy_ spans that run: it blocks a
 * second submit and closing, and both success and Fail clear it. After Fail the dialog stays open
 * with the name still typed.
 */
#include "pvp/dialog_create_name_pvp.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/text_input.hpp"
#include "pvp/team_power.hpp"
#include "state/arena_requests.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/social_login_controller.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(DialogCreateNamePVP, StandardDialog, nameKingdom, heroItem, soldierItem, Loading, dialogPVP,
             geolocationHost, geolocationKey, SubmitName, OnClickClose)

namespace {

constexpr std::size_t kShortest = 3, kLongest = 25;
constexpr std::string_view kForbidden = "[]{}!@#$%^&*()-+_=<>?`~:;,./|\"'\\";
constexpr int kFirstHero = 90001, kFirstSoldier = 61001;
/// A new record starts with a full day of fights.
constexpr int kFights = 5;
/// The game server's picture for players who bring none of their own.
constexpr const char* kDefaultAvatar = "/Tarkvale/icon.png";
constexpr int kToastWidth = 480, kToastHeight = 50;

/// Code units in UTF-16: one a character, two for those beyond the first plane (four bytes in UTF-8).
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    // The two bytes of é count as 1 and the four of an emoji as 2, so "Léa" is 3 units from 4
    // bytes, just long enough.
    for (const unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80) ++units;  // a lead byte or a plain one
        if (byte >= 0xF0) ++units;
    }
    return units;
}

void TellPlayer(std::string_view key) {
    Utils::ShowToast(texts().Get(key), kToastWidth, kToastHeight);
}

/// The service's answer: one JSON object, of whose fields only the country and the time zone are read, each empty
/// when absent or not text. None for anything else.
}  // namespace

// Returns the text key of the refusal, empty when the name is accepted.
std::string CheckKingdomName(const std::string& name) {
    const std::size_t length = Utf16Length(name);
    if (length < kShortest || length > kLongest) return "pvpname.length";
    // Testing single bytes is enough: those of a multi-byte UTF-8 character are all 0x80 or above,
    // so they match neither the ASCII marks nor the control codes.
    for (const unsigned char c : name) {
        if (kForbidden.find(static_cast<char>(c)) != std::string_view::npos || c < 0x20 || c == 0x7F) {
            return "pvpname.special";
        }
    }
    return {};
}

std::string LocaleCountry() {
    // The first variable that is not empty decides alone: LC_ALL=C gives no country even when LANG
    // is fr_FR. From en_US.UTF-8 comes "us".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        const std::size_t mark = locale.find('_');
        if (mark == std::string_view::npos || locale.size() < mark + 3) return {};
        std::string code(locale.substr(mark + 1, 2));
        for (char& c : code) {
            if (!std::isalpha(static_cast<unsigned char>(c))) return {};
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return code;
    }
    return {};
}

TeamFormation DialogCreateNamePVP::MakeTeamFormation() {
    TeamFormation team;
    team.heroFormation.emplace_back(kFirstHero);
    team.soldierFormation.emplace_back(kFirstSoldier);
    return team;
}

// Rates the same two units that MakeTeamFormation fields, so change both together. A unit whose
// item or prefs are missing adds 0.
int DialogCreateNamePVP::TeamPower() const {
    const SeedPrefs* rune = GameStatic::GetSeedPrefSelected();
    const HeroPrefs* hero = GameStatic::getHeroPref(kFirstHero);
    const SoldierPrefs* soldier = GameStatic::getSoldierPref(kFirstSoldier);
    int power = 0;
    if (heroItem && hero) power += HeroPower(*heroItem, hero->m_level, rune);
    if (soldierItem && soldier) power += SoldierPower(*soldierItem, soldier->m_level, rune);
    return power;
}

void DialogCreateNamePVP::OnEnable() {
    if (nameKingdom) nameKingdom->text.clear();
    busy_ = false;
    StandardDialog::OnEnable();
}

void DialogCreateNamePVP::SubmitName() {
    SoundManager::Play("ButtonClickSFX");
    if (busy_ || !nameKingdom) return;
    const std::string name = nameKingdom->text;
    if (const std::string refusal = CheckKingdomName(name); !refusal.empty()) return TellPlayer(refusal);
    busy_ = true;
    StartRoutine(GetLocalTime(name));
}

void DialogCreateNamePVP::OnClickClose() {
    if (busy_) return;
    SoundManager::Play("ButtonClickSFX");
    CloseDialog();
}

// The name is taken by value because the routine lives on across its waits after SubmitName's
// local string is gone.
Routine DialogCreateNamePVP::GetLocalTime(std::string name) {
    Ref<Object> spinner = Loading ? Loading.Instantiate() : nullptr;
    if (spinner) spinner->SetActive(true);
    PlayerInfomation player{.idUser = SocialLoginController::_myFile, .name = std::move(name)};
    // With both host and key set, a failed lookup ends the submission rather than falling back on
    // the locale. In the other branch timeZone stays empty.
    if (!geolocationHost.empty() && !geolocationKey.empty()) {
        const ArenaCall<TimeLocalPVP> where = ArenaServer::GetLocation(geolocationHost, geolocationKey);
        co_await Await(where);
        const ArenaReply<TimeLocalPVP> place = where.Reply();
        if (!place.record) {
            Log::Write("The geolocation service gave no place: " + place.error);
            co_return Fail(spinner);
        }
        player.country = place.record->country_code;
        player.timeZone = place.record->time_zone;
    } else {
        player.country = LocaleCountry();
    }
    const int power = TeamPower();
    player.teamFormation = WriteJson(MakeTeamFormation());
    // The default picture goes into the shared _avatar, not just this record, and only when there
    // is a signed-in id.
    if (SocialLoginController::_avatar.empty() && !SocialLoginController::_myFile.empty()) {
        SocialLoginController::_avatar = kDefaultAvatar;
    }
    player.avatar = SocialLoginController::_avatar;
    player.infoPlayer = WriteJson(GameStatic::ToUserSavePVPData());
    player.version = std::string(Device::Version());

    const ArenaCall<ArenaStatus> made = ArenaServer::CreateUserPVPData(player, power, kFights, 0);
    co_await Await(made);
    const HttpReply& sent = made.Web().Reply();
    Log::Write("CreateUserPVPData: " + (sent.Ok() ? sent.body : sent.error));
    if (!made.Reply().Is("1")) co_return Fail(spinner);

    if (spinner) spinner->Destroy();
    busy_ = false;
    // Set before dialogPVP is activated, so code that runs on its activation already sees the new
    // value.
    GameStatic::refreshPVP = 1;
    if (dialogPVP) dialogPVP->SetActive(true);
    object().SetActive(false);
}

void DialogCreateNamePVP::Fail(Ref<Object> spinner) {
    if (spinner) spinner->Destroy();
    busy_ = false;
    TellPlayer("pvpname.network");
}

}  // namespace tv
