/*
 * Drives the arena's name and team dialogs against a scripted server and checks both what they
 * show and what they upload. A small scene holds the dialogs, inactive, and a plain object in
 * place of the lobby; a test activates one, steps the world, sets the server's answer and then
 * calls the method that submits or closes. Requests pile up in server.got, so their count and
 * order tell which step sent them. Teams travel through static fields of the dialogs, set before a
 * dialog opens and cleared after each test.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "platform/locale/texts.hpp"
#include "platform/net/form.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "pvp/dialog_create_name_pvp.hpp"
#include "pvp/dialog_player_team_info.hpp"
#include "pvp/dialog_pvp.hpp"
#include "pvp/dialog_unit_select_pvp.hpp"
#include "pvp/team_power.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "support/scripted_server.hpp"
#include "support/world_test.hpp"
#include "utils/toast.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The device's locale for a while.
class Locale {
public:
    explicit Locale(const char* locale) {
        // The value is copied before setenv, which may overwrite the text that getenv points to.
        // LC_ALL is used because it outranks the other locale variables.
        if (const char* was = std::getenv("LC_ALL")) before_ = was;
        setenv("LC_ALL", locale, 1);
    }
    ~Locale() {
        if (before_) {
            setenv("LC_ALL", before_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

private:
    std::optional<std::string> before_;
};

// An accepted name has 3 to 25 UTF-16 code units. The dragon takes four bytes in UTF-8 but two
// units, so it is too short by itself and passes with one letter more; the long Vietnamese name
// takes over 25 bytes and still passes. Counting bytes would get both wrong.
TEST(KingdomNameTest, NamesAreCountedInUtf16AndRefusedForSignsAndControls) {
    struct Case {
        std::string name, refusal;
    };
    const std::string ok;
    for (const Case& c : std::vector<Case>{{"abc", ok},
                                           {"ab", "pvpname.length"},
                                           {std::string(25, 'x'), ok},
                                           {std::string(26, 'x'), "pvpname.length"},
                                           {"   ", ok},
                                           {"Ngọc Lan", ok},
                                           {"Đế quốc Ánh Dương Rực Rỡ", ok},
                                           {"\xF0\x9F\x90\x89", "pvpname.length"},  // one dragon: two code units
                                           {"\xF0\x9F\x90\x89x", ok},
                                           {"Red-Moor", "pvpname.special"},
                                           {"red_moor", "pvpname.special"},
                                           {"<b>bold</b>", "pvpname.special"},
                                           {"tab\there", "pvpname.special"}}) {
        EXPECT_EQ(CheckKingdomName(c.name), c.refusal) << c.name;
    }
}

/// The arena's dialogs of the hub over a scripted server, with a stand-in for the lobby.
class ArenaDialogsTest : public WorldTest {
protected:
    // The server member below is initialised before this body runs, so it is installed by the time
    // the scene loads.
    ArenaDialogsTest() {
        GameStatic::Reset();
        // Each dialog starts inactive and names its neighbours by their keys here, so renaming a
        // key means changing the fields that point to it. The lobby is a bare object: the tests
        // only look at whether it was activated.
        content_.Add("scenes/arena-dialogs", R"(
children:
  camera: {tag: MainCamera, Camera: {}}
  lobby: {active: false}
  name: {extends: ui/dialog_pvp_name, active: false, DialogCreateNamePVP: {dialogPVP: lobby}}
  team:
    extends: ui/dialog_pvp_team
    active: false
    DialogPlayerTeamInfo: {_heroSelectionDialog: pickHeroes, _soldierSelectionDialog: pickSoldiers, _dialogPVP: lobby}
  pickHeroes: {extends: ui/dialog_pvp_hero_select, active: false, DialogHeroSelectPVPController: {_dialogPlayTeam: team}}
  pickSoldiers:
    extends: ui/dialog_pvp_soldier_select
    active: false
    DialogSoldierSelectPVPController: {_dialogPlayTeam: team}
)");
        world_.LoadSceneNow("arena-dialogs");
        Step();
    }
    void TearDown() override {
        WorldTest::TearDown();
        GameStatic::Reset();
        // These are static and outlive the scene; left set, they would hand this test's team to
        // the next one.
        Dialog_PVP::_playerInfoPVP = nullptr;
        Dialog_PVP::_myTeamFormation = nullptr;
        DialogPlayerTeamInfo::heroFormation.reset();
        DialogPlayerTeamInfo::soldierFormation.reset();
    }

    Ref<Object> Named(std::string_view name) { return SceneRoot().Descendant(name); }
    std::vector<std::string> Toasts() {
        std::vector<std::string> shown;
        for (const Ref<Toast>& toast : FindAll<Toast>()) shown.push_back(toast->txtMessage->text);
        return shown;
    }
    /// The fields of a form body, decoded.
    static std::string Field(const HttpRequest& request, const std::string& name) {
        const std::string key = name + "=";
        // The leading ampersand keeps a name from matching the tail of a longer field name. It
        // also means the first field of the body is never found, so the action, which comes first,
        // is checked with starts_with instead.
        const std::size_t at = request.body.find("&" + key);
        if (at == std::string::npos) return "(none)";
        // The extra 1 is for the ampersand: in A=&name=Bo&x=1 the match is at 2 and the key is 5
        // long, so the value starts at 8 and ends before 10.
        const std::size_t from = at + key.size() + 1, to = request.body.find('&', from);
        const std::string raw = request.body.substr(from, to == std::string::npos ? std::string::npos : to - from);
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '%' && i + 2 < raw.size() + 1) {
                // One escape gives one byte, so a UTF-8 letter is put together over several
                // rounds: %E1%BB%8D becomes ọ. The loop's own step then passes the last of the
                // three characters.
                out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += raw[i];
            }
        }
        return out;
    }

    ScriptedServer& server = ScriptedServer::Install(world_);
};

TEST_F(ArenaDialogsTest, ANameIsKeptAsTypedAndAFailedRecordLeavesTheDialogOpen) {
    const Locale vietnam("vi_VN.UTF-8");
    const Ref<Object> dialog = Named("name");
    dialog->SetActive(true);
    Step();
    const Ref<DialogCreateNamePVP> name = dialog->Get<DialogCreateNamePVP>();
    name->nameKingdom->text = "  Ngọc Lan ";

    server.answer = [](const HttpRequest&) { return Refused(500); };
    name->SubmitName();
    Step(3);
    ASSERT_EQ(server.got.size(), 1u);
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_FALSE(Named("lobby")->IsActiveSelf());
    EXPECT_EQ(name->nameKingdom->text, "  Ngọc Lan ");
    EXPECT_THAT(Toasts(), ElementsAre(texts().Get("pvpname.network")));

    // Cleared so that the 1 at the end can only come from the second attempt.
    GameStatic::refreshPVP = 0;
    server.answer = [](const HttpRequest&) { return Ok("1"); };
    name->SubmitName();
    Step(3);
    ASSERT_EQ(server.got.size(), 2u);
    const HttpRequest& made = server.got[1];
    EXPECT_EQ(made.url, "/Tarkvale/SaveDataUser.php");
    EXPECT_TRUE(made.body.starts_with("CreateUserPVPData=&idUser="));
    EXPECT_EQ(Field(made, "name"), "  Ngọc Lan ");
    EXPECT_EQ(Field(made, "country"), "vn");  // no geolocation service: the device's locale
    EXPECT_EQ(Field(made, "energy"), "5");
    EXPECT_EQ(Field(made, "isBoss"), "0");
    EXPECT_EQ(ReadJson<TeamFormation>(Field(made, "teamFormation")), DialogCreateNamePVP::MakeTeamFormation());
    EXPECT_EQ(Field(made, "power"), std::to_string(name->TeamPower()));
    EXPECT_FALSE(dialog->IsActiveSelf());
    EXPECT_TRUE(Named("lobby")->IsActiveSelf());
    EXPECT_EQ(GameStatic::refreshPVP, 1);
}

TEST_F(ArenaDialogsTest, TheGeolocationServiceGivesTheCountryAndAnUnreadableAnswerMakesNoRecord) {
    const Ref<Object> dialog = Named("name");
    dialog->SetActive(true);
    Step();
    const Ref<DialogCreateNamePVP> name = dialog->Get<DialogCreateNamePVP>();
    name->geolocationHost = "geo.example";
    name->geolocationKey = "0123456789abcdef0123456789abcdef";
    name->nameKingdom->text = "Redmoor";

    // The handler captures this by reference, so assigning to it later changes the next lookup's
    // answer. A GET is the lookup and everything else the upload of the record.
    std::string where = "not json";
    server.answer = [&](const HttpRequest& request) {
        return request.method == HttpRequest::Method::Get ? Ok(where) : Ok("1");
    };
    name->SubmitName();
    Step(3);
    // Only the lookup went out: an answer that does not parse stops the dialog before it sends a
    // record.
    ASSERT_EQ(server.got.size(), 1u);
    EXPECT_EQ(server.got[0].url, "https://geo.example/check?access_key=0123456789abcdef0123456789abcdef&format=1");
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_THAT(Toasts(), ElementsAre(texts().Get("pvpname.network")));

    where = R"({"ip":"1.2.3.4","country_code":"GB","time_zone":"Europe/London"})";
    name->SubmitName();
    Step(4);
    ASSERT_EQ(server.got.size(), 3u);
    EXPECT_EQ(Field(server.got[2], "country"), "GB");
    EXPECT_EQ(Field(server.got[2], "timeZone"), "Europe/London");
    EXPECT_FALSE(dialog->IsActiveSelf());
}

class ArenaTeamTest : public ArenaDialogsTest {
protected:
    // Opens the editor on a given team. The record must be in place before the dialog is
    // activated, because that is where the editor takes the name and team from; the editor member
    // is null until this has run.
    void Open(const TeamFormation& team) {
        PlayerInfomation me;
        me.name = "<color=red>Ada</color>";
        me.teamFormation = WriteJson(team);
        Dialog_PVP::_playerInfoPVP = std::make_shared<const PlayerInfomation>(me);
        Named("team")->SetActive(true);
        Step();
        editor = Named("team")->Get<DialogPlayerTeamInfo>();
    }
    template <class Picker>
    Ref<Picker> OpenPicker(void (DialogPlayerTeamInfo::*open)(), std::string_view name) {
        (editor.get()->*open)();
        Step();
        return Named(name)->Get<Picker>();
    }
    template <class Tile>
    static Ref<Tile> TileOf(const std::vector<Ref<Tile>>& tiles, int id) {
        for (const Ref<Tile>& tile : tiles) {
            // The constexpr test drops the other branch from the template, which is needed because
            // hero and soldier tiles name their id differently and a plain if would have to
            // compile both.
            if constexpr (std::is_same_v<Tile, HeroPVPSelect>) {
                if (tile->idHero == id) return tile;
            } else {
                if (tile->idSoldier == id) return tile;
            }
        }
        return nullptr;
    }
    static std::vector<int> Ids(const std::vector<HeroFormation>& heroes) {
        std::vector<int> ids;
        for (const HeroFormation& hero : heroes) ids.push_back(hero.m_ID);
        return ids;
    }

    Ref<DialogPlayerTeamInfo> editor;
};

TEST_F(ArenaTeamTest, TheHeroPickerKeepsOneToThreeHeroesAndAnEmptyChoiceKeepsTheEarlierOnes) {
    for (HeroPrefs& hero : GameStatic::HeroPrefs) hero.m_unlock = 1;
    GameStatic::HeroPrefs[6].m_unlock = 0;  // 90007 is closed
    TeamFormation team;
    team.heroFormation = {HeroFormation(90002)};
    Open(team);
    // Both checks are needed: the text keeps its tags, and rich text is off so that they are drawn
    // as typed and not as a red Ada.
    EXPECT_EQ(editor->nameTxt->text, "<color=red>Ada</color>");
    EXPECT_FALSE(editor->nameTxt->richText);

    auto picker = OpenPicker<DialogHeroSelectPVPController>(&DialogPlayerTeamInfo::OpenHeroSelection, "pickHeroes");
    const auto tile = [&](int id) { return TileOf(picker->listHeroes, id); };
    tile(90002)->SelectHero();                                           // the last one stays
    for (int id : {90007, 90001, 90005, 90006}) tile(id)->SelectHero();  // a closed one, two more, then a fourth
    std::vector<int> chosen;
    for (const Ref<HeroPVPSelect>& hero : picker->listHeroesSelected) chosen.push_back(hero->idHero);
    EXPECT_THAT(chosen, ElementsAre(90002, 90001, 90005));
    EXPECT_FALSE(tile(90006)->selectFrame->IsActiveSelf());

    server.answer = [](const HttpRequest&) { return Ok("1"); };
    picker->OnClickClose();
    Step(2);
    // What the picker hands back is shown, uploaded and, once kept, the team the next fight fields.
    EXPECT_THAT(Ids(*DialogPlayerTeamInfo::heroFormation), ElementsAre(90002, 90001, 90005));
    EXPECT_EQ(editor->_heroListPos->Children().size(), 3u);
    ASSERT_EQ(server.got.size(), 1u);
    EXPECT_EQ(ReadJson<TeamFormation>(Field(server.got[0], "DataJson")), editor->Edited());
    EXPECT_EQ(Field(server.got[0], "power"), std::to_string(editor->power));
    ASSERT_TRUE(Dialog_PVP::_myTeamFormation);
    EXPECT_EQ(*Dialog_PVP::_myTeamFormation, editor->Edited());
}

TEST_F(ArenaTeamTest, AServerTeamOfClosedHeroesStartsThePickerEmptyAndClosingItKeepsTheHeroes) {
    TeamFormation team;
    team.heroFormation = {HeroFormation(90004)};  // closed on this phone
    Open(team);
    auto picker = OpenPicker<DialogHeroSelectPVPController>(&DialogPlayerTeamInfo::OpenHeroSelection, "pickHeroes");
    // A closed hero is not taken over as chosen, so nothing is selected here; the close below then
    // hands back an empty choice, which the editor ignores in favour of the team it has.
    EXPECT_THAT(picker->listHeroesSelected, IsEmpty());
    server.answer = [](const HttpRequest&) { return Ok("1"); };
    picker->OnClickClose();
    Step(2);
    EXPECT_THAT(Ids(*DialogPlayerTeamInfo::heroFormation), ElementsAre(90004));
}

TEST_F(ArenaTeamTest, TheSoldierBudgetHoldsAtThreeThousandAndAFailedUploadIsNotTakenForTheTeam) {
    for (SoldierPrefs& soldier : GameStatic::SoldierPrefs) soldier.m_unlock = 1;
    Open({{HeroFormation(90001)}, {}});
    auto picker =
        OpenPicker<DialogSoldierSelectPVPController>(&DialogPlayerTeamInfo::OpenSoldierSelection, "pickSoldiers");
    const auto tile = [&](int id) { return TileOf(picker->listSoldier, id); };
    for (int id : {63005, 62004, 61002, 62001}) tile(id)->SelectSoldier();  // 1800 + 700 + 300 + 200
    // Exactly 3000 is allowed; the next soldier, at 200, would make 3200 and is refused without
    // being selected.
    EXPECT_EQ(picker->costSoldier, 3000);
    tile(61001)->SelectSoldier();  // 200 more: the cost flashes
    EXPECT_EQ(picker->costSoldier, 3000);
    EXPECT_FALSE(tile(61001)->isSelected);
    // The second tap falls 0.3 seconds into the first flash. After 0.85 more the colour must be
    // plain white, so neither flash may leave its tint behind.
    Run(0.3f);
    tile(61001)->SelectSoldier();  // again while it flashes: the first ends at once
    Run(0.85f);
    EXPECT_EQ(picker->txt_cost->color, (Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_THAT(picker->txt_cost->text, HasSubstr("3000"));

    tile(62004)->SelectSoldier();  // and out again
    EXPECT_EQ(picker->costSoldier, 2300);
    server.answer = [](const HttpRequest&) { return Refused(503); };
    picker->OnClickClose();
    Step(2);
    // The editor keeps the three soldiers although the upload failed, but _myTeamFormation stays
    // null: only an accepted upload makes a team the one to fight with.
    EXPECT_EQ(DialogPlayerTeamInfo::soldierFormation->size(), 3u);
    EXPECT_FALSE(Dialog_PVP::_myTeamFormation);
    EXPECT_THAT(Toasts(), ElementsAre(texts().Get("pvpname.network")));
}

}  // namespace
}  // namespace tv
