// The arena's screens on the hub, by taps, against a scripted game server.

#include <gmock/gmock.h>

#include "arena_run.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/dialog_player_team_info.hpp"
#include "pvp/dialog_pvp.hpp"
#include "pvp/dialog_pvp_info.hpp"
#include "pvp/dialog_reward_rank.hpp"
#include "pvp/dialog_shop_pvp.hpp"
#include "pvp/dialog_top_rank.hpp"
#include "pvp/history_pvp_dialog.hpp"
#include "state/data_manager.hpp"
#include "state/pvp_shop_lists.hpp"
#include "support/pictures.hpp"
#include "utils/toast.hpp"

namespace tv {
namespace {

using testing::ElementsAre;

class ArenaFlowTest : public ArenaRun {
protected:
    // Returns the texts of the toasts still live and clears away every toast, live or not, so that
    // the next call reports new ones only. The frame at the end lets the removal take effect
    // before the test goes on.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const Ref<Toast>& toast : FindAll<Toast>()) {
            if (toast->IsLive()) texts.push_back(toast->txtMessage->text);
            toast->object().Destroy();
        }
        Step();
        return texts;
    }
    // The dialog must already exist, since the result of the search is used unchecked.
    Ref<Dialog_PVP> Lobby() { return FindNamed("dialogPVP")->Get<Dialog_PVP>(); }
    std::string TextAt(const std::string& dialog, const std::string& path) {
        return FindNamed(dialog)->Child(path)->Get<Text>()->text;
    }
};

TEST_F(ArenaFlowTest, TheGateLetsInOnlyASignedInPlayerPastStageTwentyOnTheServersVersion) {
    // The defaults describe a player who passes every check: signed in, twenty stages, the app's
    // own version and an open arena. Each case changes what its name says and states the toasts
    // expected and the dialog that opens, if one does.
    struct Case {
        const char* what;
        int login = SocialLoginController::kSignInButton;
        int starredStages = 20;
        const char* version = nullptr;  ///< The server's; the app's own when none.
        int open = 1;
        HttpReply user = Ok("{}");
        std::vector<std::string> toasts;
        const char* opens = nullptr;
    };
    const std::string app(Device::Version());
    const Case cases[] = {
        {.what = "a guest",
         .login = SocialLoginController::kGuest,
         .toasts = {"Please sign in to your account to join PVP!"}},
        {.what = "nineteen stages", .starredStages = 19, .toasts = {"Please complete stage 20 to join PVP mode"}},
        {.what = "a near version",
         .version = "0.9",
         .toasts = {"Please update new version to join PVP! New version is: 0.9"}},
        {.what = "closed", .open = 0, .toasts = {"Closed <b>for</b> the night"}},
        {.what = "no record", .user = Ok("0"), .opens = "dialogPVPName"},
        {.what = "a record", .opens = "dialogPVP"},
        {.what = "no answer",
         .user = Refused(502),
         .toasts = {"Have an error occurred please check your network connection and restart game"}},
    };
    for (const Case& each : cases) {
        SocialLoginController::SetLoginKind(each.login);
        // Levels 1 for the first `starredStages` entries and 0 for the rest, so a case of nineteen
        // leaves just index 19 unfinished. All twenty are written each time, because the array
        // keeps its values from one case to the next.
        for (std::size_t i = 0; i < 20; ++i)
            GameStatic::StagePrefs[i].level = i < std::size_t(each.starredStages) ? 1 : 0;
        replies["GetVersion"] = Ok(fmt::format(
            R"({{"IOSVersion":"","AndroidVersion":"{}","isOpen":{},"Message":"Closed <b>for</b> the night"}})",
            each.version ? each.version : app, each.open));
        // The body `{}` is a mark for the player's ordinary record, filled in here because `me`
        // belongs to the fixture. Other replies go out as the case gives them: "0" stands for a
        // player without a record, who is sent to the name dialog.
        replies["GetUserPVP"] = each.user.body == "{}" ? Ok(WriteJson(me)) : each.user;
        EnterArena();
        std::vector<std::string> shown = Toasts();
        EXPECT_EQ(shown, each.toasts) << each.what;
        for (const char* dialog : {"dialogPVP", "dialogPVPName"}) {
            EXPECT_EQ(IsOpen(dialog), each.opens && std::string(each.opens) == dialog) << each.what;
            // Closed again so that a dialog opened by this case is not taken for the result of the
            // next.
            if (const Ref<Object> open = FindNamed(dialog)) open->SetActive(false);
        }
        EXPECT_EQ(SpinnersUp(), 0) << each.what;
    }
    // A closed arena's message is shown as it came, never read as markup.
    for (const Ref<Toast>& toast : FindAll<Toast>()) EXPECT_FALSE(toast->txtMessage->richText);
}

TEST_F(ArenaFlowTest, TheLobbyLoadsOpponentsPlayerAndHistoryInTurn) {
    GameStatic::PVPCoin = 37;
    EnterArena();
    ASSERT_TRUE(IsOpen("dialogPVP"));
    const std::vector<std::string> lobbyLoad = {"GetCompetitor", "GetUserPVP", "HistoryUser"};
    std::vector<std::string> asked;
    // Other requests are passed over, so the order below covers these four actions. The gate asks
    // for the version and the player; the lobby then asks for opponents, the player once more, and
    // the history.
    for (const HttpRequest& request : server_->got) {
        const std::string action = ActionOf(request);
        if (action != "GetVersion" && action != "GetUserPVP" && action != "GetCompetitor" && action != "HistoryUser")
            continue;
        asked.push_back(action);
    }
    EXPECT_THAT(asked, ElementsAre("GetVersion", "GetUserPVP", "GetCompetitor", "GetUserPVP", "HistoryUser"));
    // The request for new opponents is cleared once a list has come. A reply without a list must
    // leave it standing, as the next part shows.
    EXPECT_EQ(GameStatic::refreshPVP, 0);
    EXPECT_EQ(GameStatic::PVPEnergy, 5);
    EXPECT_EQ(TextAt("dialogPVP", "root/me/card/name"), "Me");
    EXPECT_EQ(TextAt("dialogPVP", "root/me/coins/value"), "37");
    EXPECT_TRUE(FindNamed("dialogPVP")->Child("root/me/ways/team")->IsActive());
    // The cards are numbered from 0: two opponents fill o0 and o1, and the card without an
    // opponent is hidden.
    EXPECT_TRUE(FindNamed("dialogPVP")->Child("root/opponents/o1")->IsActive());
    EXPECT_FALSE(FindNamed("dialogPVP")->Child("root/opponents/o2")->IsActiveSelf());
    EXPECT_EQ(TextAt("dialogPVP", "root/opponents/o0/name"), "Grim");
    ASSERT_TRUE(Dialog_PVP::_myTeamFormation);
    EXPECT_EQ(Dialog_PVP::_myTeamFormation->heroFormation.size(), 1u);
    EXPECT_EQ(SpinnersUp(), 0);

    // The first rank: no opponent, but the player still loads; the refresh asked for stays asked.
    GameStatic::refreshPVP = 1;
    replies["GetCompetitor"] = Ok("2");
    me.energy = "3";
    replies["GetUserPVP"] = Ok(WriteJson(me));
    // Going to the history and back makes the lobby load again. The test uses this trip, and later
    // ones to other dialogs, whenever a changed reply has to reach the lobby.
    TapIn("dialogPVP", "root/me/ways/history");
    TapIn("dialogPVPHistory", "root/close");
    EXPECT_EQ(GameStatic::refreshPVP, 1);
    EXPECT_EQ(GameStatic::PVPEnergy, 3);
    // Compares everything from "refresh" to the end of the address, so the parameter has to come
    // last. If it were missing, `substr` would throw.
    EXPECT_EQ(Sent("GetCompetitor").back().url.substr(Sent("GetCompetitor").back().url.find("refresh")), "refresh=1");
    EXPECT_EQ(TextAt("dialogPVP", "root/me/energy/value"),
              "Your Change to Attack:<color=red> 3</color>/<color=green>5</color>");

    // A card that shows another opponent shows the stand-in face until that one's own comes, or if it never does.
    const Ref<Image> face = FindNamed("dialogPVP")->Child("root/opponents/o0/face/picture")->Get<Image>();
    const Sprite standIn = Sprite::Load("ui/arena#avatar");
    // Serves a picture for one address and otherwise answers by action from `replies`, with 404
    // for an action that has no entry.
    server_->answer = [this](const HttpRequest& request) {
        if (request.url == "/Tarkvale/icon.png") return Ok(Png(32));
        const auto reply = replies.find(ActionOf(request));
        return reply == replies.end() ? Refused(404) : reply->second;
    };
    replies["GetCompetitor"] = Ok("[" + WriteJson(ArenaPlayer("bot_1", 12, "Grim")) + "]");
    TapIn("dialogPVP", "root/me/ways/history");
    TapIn("dialogPVPHistory", "root/close");
    EXPECT_NE(face->sprite, standIn);
    PlayerInfomation elsewhere = ArenaPlayer("bot_5", 11, "Far");
    elsewhere.avatar = "https://elsewhere.example.com/far.png";
    replies["GetCompetitor"] = Ok("[" + WriteJson(elsewhere) + "]");
    TapIn("dialogPVP", "root/me/ways/history");
    TapIn("dialogPVPHistory", "root/close");
    EXPECT_EQ(face->sprite, standIn);

    // Out of fights, an opponent's card takes no tap.
    me.energy = "0";
    replies["GetUserPVP"] = Ok(WriteJson(me));
    TapIn("dialogPVP", "root/me/ways/history");
    TapIn("dialogPVPHistory", "root/close");
    // Fights left are read from the reloaded record, so the zero has to go through the server's
    // reply before this tap. Neither dialog may change.
    TapIn("dialogPVP", "root/opponents/o0/fight");
    EXPECT_TRUE(IsOpen("dialogPVP"));
    EXPECT_FALSE(IsOpen("dialogPVPInfo"));
}

TEST_F(ArenaFlowTest, ARefillTakesFiftyDiamondsOnceAndAReplyThatIsNotWholeChangesNothing) {
    EnterArena();
    // One diamond short of the price: nothing may be sent.
    GameStatic::SetDiamond(49);
    TapIn("dialogPVP", "root/me/refill");
    EXPECT_TRUE(Sent("ResetEnergy").empty());

    GameStatic::SetDiamond(50);
    me.energy = "4";
    replies["GetUserPVP"] = Ok(WriteJson(me));
    // Two taps before the reply: one refill, one charge.
    LayOutUi();
    // The button's place is read before the calls, while the lobby is known to be laid out. Two
    // direct calls and a tap then follow without waiting for the reply in between, and just the
    // first may send a request.
    const Vec2 refill = FindNamed("dialogPVP")->Child("root/me/refill")->Get<Rect>()->ScreenCenter();
    Lobby()->ResetEnergyUser();
    Lobby()->ResetEnergyUser();
    Tap(refill);
    Run(0.5f);
    EXPECT_EQ(Sent("ResetEnergy").size(), 1u);
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_EQ(GameStatic::PVPEnergy, 4);  // what the reloaded record says
    EXPECT_EQ(SpinnersUp(), 0);

    // A player record whose team or fights cannot be read is not taken, in any part.
    const auto before = Dialog_PVP::_playerInfoPVP;
    // The first text is not valid JSON; the second is, but does not make a whole team. The name is
    // changed as well, so that a record taken in part would show up on the lobby's card.
    for (const char* team : {"{", R"({"heroFormation":[]})"}) {
        PlayerInfomation broken = me;
        broken.name = "Broken";
        broken.teamFormation = team;
        replies["GetUserPVP"] = Ok(WriteJson(broken));
        TapIn("dialogPVP", "root/me/ways/top");
        TapIn("dialogPVPRank", "root/close");
        EXPECT_EQ(Dialog_PVP::_playerInfoPVP, before) << team;
        EXPECT_EQ(TextAt("dialogPVP", "root/me/card/name"), "Me") << team;
    }
    // Here the team is sound and the number of fights is not. The energy must stay at 4 and not
    // drop to 0, as it might if the text were read as an empty number.
    me.energy = "lots";
    replies["GetUserPVP"] = Ok(WriteJson(me));
    TapIn("dialogPVP", "root/me/ways/top");
    TapIn("dialogPVPRank", "root/close");
    EXPECT_EQ(GameStatic::PVPEnergy, 4);
    EXPECT_EQ(SpinnersUp(), 0);

    // Without the player's own record a refill asks nothing.
    Dialog_PVP::_playerInfoPVP.reset();
    replies["GetUserPVP"] = Ok("0");
    GameStatic::SetDiamond(100);
    const std::size_t refills = Sent("ResetEnergy").size();
    Lobby()->ResetEnergyUser();
    Run(0.5f);
    EXPECT_EQ(Sent("ResetEnergy").size(), refills);
    EXPECT_EQ(GameStatic::Diamond(), 100);
}

TEST_F(ArenaFlowTest, TheOpponentDialogShowsTheOpponentsOwnTeamAndPower) {
    // Grim and Ash have the same units, at levels 4 and 9, so a difference in power can come from
    // the levels alone. The third opponent has one hero and one soldier, which shows whether cards
    // of the team before are left behind.
    replies["GetCompetitor"] = Ok(
        "[" +
        WriteJson(ArenaPlayer("bot_1", 12, "Grim", {90001, 90002, 90003}, {61001, 61002, 62001, 62007, 63005}, 4)) +
        "," + WriteJson(ArenaPlayer("bot_2", 9, "Ash", {90001, 90002, 90003}, {61001, 61002, 62001, 62007, 63005}, 9)) +
        "," + WriteJson(ArenaPlayer("bot_3", 8, "Odd", {90001}, {61001})) + "]");
    EnterArena();
    TapIn("dialogPVP", "root/opponents/o0/fight");
    ASSERT_TRUE(IsOpen("dialogPVPInfo"));
    EXPECT_FALSE(IsOpen("dialogPVP"));
    const Ref<Object> info = FindNamed("dialogPVPInfo");
    EXPECT_EQ(info->Child("root/heroes")->Children().size(), 3u);
    EXPECT_EQ(info->Child("root/soldiers/list")->Children().size(), 5u);
    EXPECT_EQ(info->Child("root/heroes")->Children()[1]->Child("level")->Get<Text>()->text, "Level: 4");
    ASSERT_TRUE(Dialog_PVP::_enemyInfoPVP);
    EXPECT_EQ(Dialog_PVP::_enemyInfoPVP->name, "Grim");
    EXPECT_EQ(Dialog_PVP::_enemyTeamFormation->soldierFormation.size(), 5u);
    // Read as a number, because as text "999" would rank above "1000".
    const int weaker = std::stoi(TextAt("dialogPVPInfo", "root/power/value"));

    TapIn("dialogPVPInfo", "root/close");
    ASSERT_TRUE(IsOpen("dialogPVP"));
    TapIn("dialogPVP", "root/opponents/o1/fight");
    EXPECT_GT(std::stoi(TextAt("dialogPVPInfo", "root/power/value")), weaker);  // same team, higher levels
    EXPECT_EQ(Dialog_PVP::_enemyInfoPVP->name, "Ash");

    TapIn("dialogPVPInfo", "root/close");
    TapIn("dialogPVP", "root/opponents/o2/fight");
    // One more frame passes before counting, so that replaced cards are gone: three heroes and
    // five soldiers become one of each.
    Step();
    EXPECT_EQ(info->Child("root/heroes")->Children().size(), 1u);
    EXPECT_EQ(info->Child("root/soldiers/list")->Children().size(), 1u);
}

TEST_F(ArenaFlowTest, AnOpponentWhoseTeamCannotBeReadIsNotOpened) {
    PlayerInfomation odd = ArenaPlayer("bot_1", 12, "Odd");
    // Valid JSON of the wrong shape, a number where the heroes' data belongs. The team must be
    // read before anything is stored: the lobby stays open and no enemy record is left set.
    odd.infoPlayer = R"({"HeroPrefs":7})";
    replies["GetCompetitor"] = Ok("[" + WriteJson(odd) + "]");
    EnterArena();
    TapIn("dialogPVP", "root/opponents/o0/fight");
    EXPECT_TRUE(IsOpen("dialogPVP"));
    EXPECT_FALSE(IsOpen("dialogPVPInfo"));
    EXPECT_FALSE(Dialog_PVP::_enemyInfoPVP);
}

TEST_F(ArenaFlowTest, TheHistoryShowsTheNewestFirstFromEachSidesPlace) {
    // The battles come oldest first. In 1 and 2 the player attacked and stands on the left; in 3
    // the opponent attacked, so the sides swap. `myTeam` and `yourTeam` hold heroes and soldiers
    // in one list, with levels matched by position.
    replies["HistoryUser"] = Ok(
        R"({"PVPHistory":[)"
        R"({"idBattle":1,"rankUser":40,"avatarComperit":"","nameComperit":"A","rankComperit":12,"powerComperit":"9","countryComperit":"vn","victory":1,"isAttack":1,"myTeam":{"idSoldier":["90001","61001"],"levelSoldier":[3,2]},"yourTeam":{"idSoldier":["90007","63005","62007"],"levelSoldier":[8,7,6]}},)"
        R"({"idBattle":2,"rankUser":40,"avatarComperit":"","nameComperit":"B","rankComperit":41,"powerComperit":"9","countryComperit":"vn","victory":-1,"isAttack":1,"myTeam":{"idSoldier":[],"levelSoldier":[]},"yourTeam":{"idSoldier":[],"levelSoldier":[]}},)"
        R"({"idBattle":3,"rankUser":12,"avatarComperit":"","nameComperit":"<color=red>C</color>","rankComperit":40,"powerComperit":"9","countryComperit":"vn","victory":1,"isAttack":-1,"myTeam":{"idSoldier":["90002","x"],"levelSoldier":[5]},"yourTeam":{"idSoldier":["61002"],"levelSoldier":[4]}}]})");
    EnterArena();
    TapIn("dialogPVP", "root/me/ways/history");
    const Ref<Object> rows = FindNamed("dialogPVPHistory")->Child("root/list/rows");
    std::vector<Ref<Object>> shown = rows->Children();
    ASSERT_EQ(shown.size(), 3u);
    const auto text = [](const Ref<Object>& row, const char* path) { return row->Child(path)->Get<Text>()->text; };
    // C defended against by the player: the attacker C on the left, shown as it came.
    EXPECT_EQ(text(shown[0], "left/name"), "<color=red>C</color>");
    EXPECT_FALSE(shown[0]->Child("left/name")->Get<Text>()->richText);
    EXPECT_EQ(text(shown[0], "right/name"), "Me");
    EXPECT_EQ(text(shown[0], "left/rank/value"), "40");
    EXPECT_EQ(text(shown[0], "right/rank/value"), "12");
    // Victory is told from the player's point of view, not the attacker's: the player defended
    // here and won, so the mark is a win although C stands on the left.
    EXPECT_EQ(shown[0]->Child("middle/mark")->Get<Image>()->sprite, Sprite::Load("ui/arena#win"));
    EXPECT_EQ(shown[0]->Child("left/soldiers")->Children().size(), 1u);
    EXPECT_EQ(shown[0]->Child("right/heroes")->Children().size(), 1u);  // a unit without a level is left out
    EXPECT_EQ(text(shown[1], "left/name"), "Me");
    EXPECT_EQ(shown[1]->Child("middle/mark")->Get<Image>()->sprite, Sprite::Load("ui/arena#lose"));
    EXPECT_EQ(text(shown[2], "right/name"), "A");
    // Ids 90007, 63005 and 62007 with levels 8, 7 and 6 split into one hero and two soldiers, in
    // the order sent.
    const std::vector<Ref<Object>> theirs = shown[2]->Child("right/soldiers")->Children();
    const Ref<Object> hero = shown[2]->Child("right/heroes")->Children()[0];
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_EQ(hero->localScale, Vec2{0.6f});
    EXPECT_EQ(hero->Get<SoldierTeam>()->avatar->sprite, Sprite::Load("units/90007#portrait"));
    EXPECT_EQ(theirs[0]->localScale, Vec2{0.4f});
    EXPECT_EQ(theirs[0]->Get<SoldierTeam>()->avatar->sprite, Sprite::Load("units/63005#portrait"));
    // A unit without a portrait gets the common unknown picture but keeps its card.
    EXPECT_EQ(theirs[1]->Get<SoldierTeam>()->avatar->sprite, Sprite::Load("ui/roster#unknown"));
    // The level belongs to the place in the full list, where 62007 is third. Counting among the
    // soldiers alone would give it 7.
    EXPECT_EQ(theirs[1]->Get<SoldierTeam>()->level->text, "6");

    // Shown again, the same rows.
    TapIn("dialogPVPHistory", "root/close");
    TapIn("dialogPVP", "root/me/ways/history");
    // Compares the objects themselves, not their texts, so rows that were built anew with the same
    // content would fail.
    EXPECT_EQ(rows->Children(), shown);
}

TEST_F(ArenaFlowTest, TheTopListGivesMedalsToTheFirstThreeAndKeepsItsRowsOnAFailure) {
    std::string top;
    // Odd ranks such as 0 and -1 are mixed in to show that no row is dropped or moved: the list
    // appears in the order in which it was sent.
    for (const int rank : {1, 2, 3, 4, 0, -1, 7}) {
        top += (top.empty() ? "" : ",") +
               WriteJson(ArenaPlayer("p" + std::to_string(rank), rank, "P" + std::to_string(rank),
                                     {90001, 90002, 90003}, {61001, 61002, 62007, 62001, 63001}));
    }
    replies["GetTop"] = Ok(R"({"topRank":[)" + top + "]}");
    EnterArena();
    TapIn("dialogPVP", "root/me/ways/top");
    const Ref<Object> rows = FindNamed("dialogPVPRank")->Child("root/list/rows");
    const std::vector<Ref<Object>> shown = rows->Children();
    ASSERT_EQ(shown.size(), 7u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool medal = i < 3;
        EXPECT_EQ(shown[i]->Child("place/medal")->IsActiveSelf(), medal) << i;
        EXPECT_EQ(shown[i]->Child("place/number")->IsActiveSelf(), !medal) << i;
        if (medal) {
            EXPECT_EQ(shown[i]->Child("place/medal")->Get<Image>()->sprite,
                      Sprite::Load("ui/arena#medal-" + std::to_string(i + 1)));
        }
    }
    // The number is the rank from the record, not the place in the list: the fifth row shows 0.
    EXPECT_EQ(shown[4]->Child("place/number")->Get<Text>()->text, "0");
    EXPECT_EQ(shown[6]->Child("place/number")->Get<Text>()->text, "7");
    EXPECT_EQ(shown[0]->Child("team/heroes")->Children().size(), 3u);
    const std::vector<Ref<Object>> soldiers = shown[0]->Child("team/soldiers")->Children();
    ASSERT_EQ(soldiers.size(), 5u);
    // Unit 62007 has no portrait and gets the unknown picture. The next soldier still shows its
    // own, so one gap does not shift the others.
    EXPECT_EQ(soldiers[2]->Get<Image>()->sprite, Sprite::Load("ui/roster#unknown"));
    EXPECT_EQ(soldiers[3]->Get<Image>()->sprite, Sprite::Load("units/62001#portrait"));
    EXPECT_EQ(TextAt("dialogPVPRank", "root/mine/name"), "Me");

    // A plain "0", a server error, and a list whose entry lacks most of its fields. The last must
    // be refused as a whole; otherwise the good rows would give way to a broken one.
    for (const HttpReply& failure : {Ok("0"), Refused(500), Ok(R"({"topRank":[{"rank":1}]})")}) {
        replies["GetTop"] = failure;
        TapIn("dialogPVPRank", "root/close");
        TapIn("dialogPVP", "root/me/ways/top");
        EXPECT_EQ(rows->Children(), shown) << failure.body;
        EXPECT_EQ(SpinnersUp(), 0);
    }
    // An empty list is a proper answer, unlike the failures above, so the rows go. The extra frame
    // lets them be removed before the check.
    replies["GetTop"] = Ok(R"({"topRank":[]})");
    TapIn("dialogPVPRank", "root/close");
    TapIn("dialogPVP", "root/me/ways/top");
    Step();
    EXPECT_TRUE(rows->Children().empty());
}

TEST(RankReward, BandsByRank) {
    // Each entry is a rank, its diamonds and its coins. Both sides of each border are listed, so
    // moving a limit by one fails: rank 10 still gets 200 and 35, rank 11 gets 100 and 25. The
    // last value shows that the lowest band has no upper end.
    const std::vector<std::tuple<int, int, int>> bands = {
        {1, 600, 100},  {2, 450, 70},   {3, 300, 50},   {4, 200, 35},   {10, 200, 35},
        {11, 100, 25},  {100, 100, 25}, {101, 50, 15},  {1000, 50, 15}, {1001, 30, 10},
        {5000, 30, 10}, {5001, 20, 5},  {10000, 20, 5}, {10001, 10, 0}, {2'000'000'000, 10, 0}};
    for (const auto& [rank, diamonds, coins] : bands) {
        EXPECT_EQ(RewardOfRank(rank).diamonds, diamonds) << rank;
        EXPECT_EQ(RewardOfRank(rank).coins, coins) << rank;
    }
}

TEST_F(ArenaFlowTest, TheRankRewardPaysTheServersRankOnceAndSavesIt) {
    me.isReward = "1";
    me.rankReward = "40";
    replies["GetUserPVP"] = Ok(WriteJson(me));
    // The server's answer is rank 7, while the record says 40. Rank 7 pays 200 diamonds and 35
    // coins, rank 40 would pay 100 and 25, so the totals below show which one counted: 5 + 200 =
    // 205.
    replies["GetRewardUser"] = Ok("7");
    GameStatic::SetDiamond(5);
    EnterArena();
    TapIn("dialogPVP", "root/me/ways/top");
    TapIn("dialogPVPRank", "root/reward");
    ASSERT_TRUE(IsOpen("dialogPVPReward"));
    EXPECT_TRUE(FindNamed("dialogPVPReward")->Child("root/claim/light")->IsActiveSelf());
    TapIn("dialogPVPReward", "root/claim/button");
    EXPECT_EQ(GameStatic::Diamond(), 205);
    EXPECT_EQ(GameStatic::PVPCoin, 35);
    EXPECT_EQ(TextAt("dialogPVPReward", "pvp_reward_view/root/icons/diamonds/count"), "x200");
    EXPECT_EQ(TextAt("dialogPVPReward", "pvp_reward_view/root/icons/coins/count"), "x35");
    EXPECT_FALSE(FindNamed("dialogPVPReward")->Child("root/claim/light")->IsActiveSelf());
    TapIn("dialogPVPReward", "pvp_reward_view/root/claim");
    Run(1.f);
    // Saved at once: a reload from the store finds it.
    GameStatic::PVPCoin = 0;
    DataManager::Instance()->LoadGame();
    EXPECT_EQ(GameStatic::PVPCoin, 35);

    // A second tap is refused by the toast.
    TapIn("dialogPVPReward", "root/claim/button");
    EXPECT_THAT(Toasts(), ElementsAre("Please come back at 9:00pm to get your reward!"));
    EXPECT_EQ(Sent("GetRewardUser").size(), 1u);

    // Replies below 1, or not a number, pay nothing and leave no spinner.
    for (const char* reply : {"0", "-4", "seven", "7 diamonds"}) {
        replies["GetRewardUser"] = Ok(reply);
        TapIn("dialogPVPReward", "root/close");
        TapIn("dialogPVP", "root/me/ways/top");
        TapIn("dialogPVPRank", "root/reward");
        TapIn("dialogPVPReward", "root/claim/button");
        EXPECT_EQ(GameStatic::Diamond(), 205) << reply;
        EXPECT_EQ(SpinnersUp(), 0) << reply;
    }

    // Nothing pending, or no record of the player's own: nothing is asked.
    const std::size_t asked = Sent("GetRewardUser").size();
    me.rankReward = "0";
    replies["GetUserPVP"] = Ok(WriteJson(me));
    TapIn("dialogPVPReward", "root/close");
    TapIn("dialogPVP", "root/me/ways/top");
    TapIn("dialogPVPRank", "root/reward");
    TapIn("dialogPVPReward", "root/claim/button");
    Dialog_PVP::_playerInfoPVP.reset();
    // The flag is forced on so that it cannot be what holds the request back; the missing record
    // has to do that. The count is compared with the one taken after the loop, since the rounds
    // above did send requests.
    FindNamed("dialogPVPReward")->Get<DialogRewardRank>()->isCanReward = true;
    TapIn("dialogPVPReward", "root/claim/button");
    EXPECT_EQ(Sent("GetRewardUser").size(), asked);
}

class ArenaShopTest : public ArenaFlowTest {
protected:
    // A failed ASSERT leaves this function only, and the calling test runs on.
    void OpenShop() {
        EnterArena();
        TapIn("dialogPVP", "root/me/ways/shop");
        ASSERT_TRUE(IsOpen("dialogPVPShop"));
    }
    // Looked up anew at each call. The index is the slot, 0 to 9, and is not checked.
    Ref<ItemShopPVP> Offer(int i) {
        return FindNamed("dialogPVPShop")
            ->Child("root/offers")
            ->Children()[static_cast<std::size_t>(i)]
            ->Get<ItemShopPVP>();
    }
};

TEST_F(ArenaShopTest, TheFirstShowingDrawsTenOffersThatStayUntilPaidFor) {
    OpenShop();
    EXPECT_EQ(GameStatic::isRefresh, 0);
    ASSERT_TRUE(DialogShopPVP::OffersAreWhole());
    // Copies, so that the later comparisons are made against the first draw and not against the
    // lists themselves.
    const auto ids = PVPShopLists::arrItemShop;
    const auto prices = PVPShopLists::arrPriceItemShop;
    for (int i = 0; i < 10; ++i) {
        // Each slot draws from its own range of ids, both ends included.
        const auto [first, last] = DialogShopPVP::SlotIds(i);
        EXPECT_GE(ids[i], first);
        EXPECT_LE(ids[i], last);
        EXPECT_EQ(Offer(i)->priceTxt->text, std::to_string(prices[i]));
    }
    GameStatic::PVPCoin = 100000;
    TapObject(Offer(3)->object().Child("buy"));
    EXPECT_EQ(PVPShopLists::arrOutOf[3], 1);
    TapIn("dialogPVPShop", "root/close");
    TapIn("dialogPVP", "root/me/ways/shop");
    EXPECT_EQ(PVPShopLists::arrItemShop, ids);
    EXPECT_EQ(PVPShopLists::arrPriceItemShop, prices);
    EXPECT_TRUE(Offer(3)->_outOfStock->IsActiveSelf());

    // Drawing new offers costs 20 diamonds. With 19 the sold mark has to stay, which shows that
    // nothing was drawn; with 20 the balance ends at 0 and all marks are cleared.
    GameStatic::SetDiamond(19);
    FindNamed("dialogPVPShop")->Get<DialogShopPVP>()->RefreshItem();
    EXPECT_EQ(PVPShopLists::arrOutOf[3], 1);
    GameStatic::SetDiamond(20);
    FindNamed("dialogPVPShop")->Get<DialogShopPVP>()->RefreshItem();
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_THAT(PVPShopLists::arrOutOf, testing::Each(0));
}

TEST_F(ArenaShopTest, ABuyPaysItsPriceAndGrantsItsItem) {
    // An offer's id, a way to read the amount it adds to, and how much one purchase must add. The
    // amount is read through a function because it is needed both before and after buying.
    struct Case {
        int id;
        std::function<int()> held;
        int gained;
    };
    const Case cases[] = {
        {1, [] { return GameStatic::HeroPrefs[2].m_soul; }, 1},  // hero 90003, not 90002
        {4, [] { return GameStatic::HeroPrefs[1].m_soul; }, 1},  // hero 90002
        {24, [] { return GameStatic::SeedPrefs[0].seed; }, 3000},
        {7, [] { return GameStatic::SeedPrefs[2].seed; }, 10},
        {26, [] { return GameStatic::Potion; }, 40},
    };
    OpenShop();
    for (const Case& each : cases) {
        // Puts the id into a slot whose range holds it: 1 and 4 go to slot 0, 7 to slot 2, 24 to
        // slot 7 and 26 to slot 8.
        const int slot = each.id < 7 ? 0 : each.id < 10 ? 2 : each.id < 25 ? 7 : 8;
        PVPShopLists::arrItemShop[slot] = each.id;
        PVPShopLists::arrPriceItemShop[slot] = DialogShopPVP::priceItem[each.id];
        // Slot 0 serves two cases, so the sold mark of the first has to be cleared before the
        // second.
        PVPShopLists::arrOutOf[slot] = 0;
        const int price = DialogShopPVP::priceItem[each.id];
        // Read before the purchase that is one coin short, so the difference also shows that the
        // refused attempt granted nothing.
        const int before = each.held();
        GameStatic::PVPCoin = price - 1;
        EXPECT_FALSE(DialogShopPVP::Buy(slot)) << each.id;
        GameStatic::PVPCoin = price;
        EXPECT_TRUE(DialogShopPVP::Buy(slot)) << each.id;
        EXPECT_EQ(GameStatic::PVPCoin, 0) << each.id;
        EXPECT_EQ(each.held() - before, each.gained) << each.id;
        GameStatic::PVPCoin = price;
        EXPECT_FALSE(DialogShopPVP::Buy(slot)) << each.id;  // sold out
    }
    // The too-poor toast, by tap.
    GameStatic::PVPCoin = 0;
    TapIn("dialogPVPShop", "root/close");
    TapIn("dialogPVP", "root/me/ways/shop");
    // Slot 5 was not used by the cases and is still for sale, so the lack of coins is what stops
    // the purchase.
    TapObject(Offer(5)->object().Child("buy"));
    EXPECT_THAT(Toasts(), ElementsAre("Not enough arena coins!"));
}

TEST_F(ArenaShopTest, DamagedStoredOffersAreDrawnAnewForFree) {
    using Lists = std::tuple<std::vector<int>, std::vector<int>, std::vector<int>>;
    const std::vector<int> ids{0, 6, 7, 10, 13, 16, 19, 22, 25, 27};
    const std::vector<int> prices{40, 200, 5, 13, 45, 130, 450, 1300, 5, 45};
    const std::vector<int> sold(10, 0);
    // Starting from whole lists, each copy is spoilt in one place: id 0 in slot 2, where it does
    // not belong, a price of 1 in slot 9, and a sold mark of 7, which is neither 0 nor 1.
    std::vector<int> outOfSlot = ids, cheap = prices, marked = sold;
    outOfSlot[2] = 0;
    cheap[9] = 1;
    marked[4] = 7;
    const Lists damaged[] = {
        {{}, {}, {}},       {{1, 2}, {40, 60}, {0, 0}}, {outOfSlot, prices, sold},
        {ids, cheap, sold}, {ids, prices, marked},      {{-5, 6, 7, 10, 13, 16, 19, 22, 25, 99}, prices, sold}};
    // With the flag at 0 the shop has no other cause to draw offers, so a new draw must come from
    // the damage. The 33 diamonds would cover the fee of 20, so a charge made by mistake would
    // show.
    GameStatic::isRefresh = 0;
    GameStatic::SetDiamond(33);
    EnterArena();
    for (const auto& [storedIds, storedPrices, storedSold] : damaged) {
        PVPShopLists::arrItemShop = storedIds;
        PVPShopLists::arrPriceItemShop = storedPrices;
        PVPShopLists::arrOutOf = storedSold;
        TapIn("dialogPVP", "root/me/ways/shop");
        EXPECT_TRUE(DialogShopPVP::OffersAreWhole());
        EXPECT_EQ(FindNamed("dialogPVPShop")->Child("root/offers")->Children().size(), 10u);
        EXPECT_EQ(GameStatic::Diamond(), 33);
        TapIn("dialogPVPShop", "root/close");
    }
    PVPShopLists::arrItemShop = ids;
    PVPShopLists::arrPriceItemShop = prices;
    PVPShopLists::arrOutOf = sold;
    TapIn("dialogPVP", "root/me/ways/shop");
    // The same lists without damage must come through unchanged; otherwise the checks above would
    // pass even if the shop drew new offers at every showing.
    EXPECT_EQ(PVPShopLists::arrItemShop, ids);  // whole offers stay
}

}  // namespace
}  // namespace tv
