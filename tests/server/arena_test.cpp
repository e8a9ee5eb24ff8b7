/*
 * Drives a server Handler directly, without a socket, through the arena's requests: records,
 * teams, offers, fights, rank swaps, histories, rewards and pictures. The fixture gives each test
 * a new database in a temporary folder and a clock that the test moves by hand. A won fight has an
 * order that the tests follow and also break on purpose: GetCompetitor makes an offer, MakeBattle
 * opens the fight, ChangeRank swaps the ranks, and then the two histories are written. A
 * well-formed request at the wrong moment gets the body "0", while a malformed one gets status
 * 400.
 */
#include <fstream>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "server_test.hpp"
#include "state/records/pvp_records.hpp"
#include "support/arena_forms.hpp"

namespace tv::server {
namespace {

namespace forms = arena_forms;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::SizeIs;

// The bot tool sends this as its bearer credential, in the place where a player sends a token.
constexpr const char* kPass = "gatekeep";

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are in
    // the file when the function returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

/// A handler whose bot tool has a pass phrase, with a ladder of bots made through it.
class ArenaTest : public testing::Test {
protected:
    struct Player {
        std::string userID, token;
    };

    /// Before the handler, which counts the bots' pictures.
    bool WritePictures() {
        WriteFile(folder_ / "pictures/icon.png", "icon");
        WriteFile(folder_ / "pictures/plain-flag.png", "plain");
        WriteFile(folder_ / "pictures/bots/1.png", "bot one");
        WriteFile(folder_ / "pictures/bots/2.png", "bot two");
        WriteFile(folder_ / "flags/vn.png", "vietnam");
        return true;
    }

    Response Get(const std::string& target, const std::string& token) {
        return handler_.Handle({.method = "GET", .target = target, .authorization = "Bearer " + token});
    }
    Response Post(const std::string& script, const Form& form, const std::string& token) {
        return handler_.Handle(
            {.method = "POST", .target = script, .authorization = "Bearer " + token, .body = form.Body()});
    }
    std::string Arena(const Form& form, const std::string& token) { return Post(forms::kArena, form, token).body; }

    // Makes an account but no PVP record; Join adds the record. A reply that lacks either field
    // makes at() throw, so a failed sign-in ends the test here and not at some later request.
    Player SignUp(const std::string& name) {
        const Response response =
            handler_.Handle({.method = "POST",
                             .target = "/auth/sign-in",
                             .body = Form().Add("name", name).Add("password", "password-of-" + name).Body()});
        const auto reply = nlohmann::json::parse(response.body);
        return {reply.at("userID"), reply.at("token")};
    }
    /// A signed-in player with a PVP record.
    Player Join(const std::string& name) {
        Player player = SignUp(name);
        EXPECT_EQ(Post(forms::kAccount, forms::Create(player.userID, name), player.token).body, "1");
        return player;
    }
    void AddBots(int count) {
        for (int i = 0; i < count; ++i) {
            // The counter goes on across calls, so ids do not repeat within a test. It is raised
            // here, before the name is made: the first bot is bot_0000000000000000 and is called
            // "Bot 1".
            const std::string id = fmt::format("bot_{:016}", bots_++);
            ASSERT_EQ(Post(forms::kAccount, forms::Create(id, fmt::format("Bot {}", bots_), 1), kPass).body, "1");
        }
    }
    // Reads the record back through the server, as a phone would. It needs a player who has
    // joined, since the answer for one without a record is "0" and not a record.
    PlayerInfomation Record(const Player& player) {
        return ReadJson<PlayerInfomation>(Get(forms::Get(forms::Mine("GetUserPVP", player.userID)), player.token).body);
    }
    // With refresh 1 the server draws new opponents, and with 0 it repeats the offer it last made.
    // Both return whole records, so two offers can be compared directly.
    std::vector<PlayerInfomation> Offer(const Player& player, int refresh) {
        const Form form = forms::Mine("GetCompetitor", player.userID).Add("refresh", refresh);
        return ReadJsonItems<PlayerInfomation>(Get(forms::Get(form), player.token).body);
    }
    PlayerHistory HistoryOf(const Player& player) {
        return ReadJson<PlayerHistory>(Get(forms::Get(forms::Mine("HistoryUser", player.userID)), player.token).body);
    }

    // Members are built in the order they are declared, and that order matters: the folder must
    // exist before the pictures are written, and the pictures and the clock must be ready before
    // handler_ is constructed.
    TempFolder folder_;
    // Starts at 09:00 UTC on 1 May 2024. The handler's now reads this member through this, so
    // adding to now_ moves the server's time at once.
    std::chrono::system_clock::time_point now_ =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{9};
    // WritePictures returns a bool so that it can run as the initializer of a member placed ahead
    // of handler_.
    bool pictures_ = WritePictures();
    Handler handler_{{.database = folder_ / "server.sqlite3",
                      .passwordCost = PasswordCost::Least(),
                      .now = [this] { return now_; },
                      .arena = {.botPass = kPass, .version = "1.0.0"},
                      .pictures = {.folder = folder_ / "pictures", .flags = folder_ / "flags"}}};
    int bots_ = 0;
};

TEST_F(ArenaTest, NewRecordsTakeTheLastRankAndAreCheckedAgain) {
    AddBots(3);
    const Player alice = Join("Alice of the Vale");
    // The three bots hold ranks 1 to 3, so a new record goes to the end of the ladder.
    EXPECT_EQ(Record(alice).rank, "4");
    EXPECT_EQ(Record(alice).energy, "5");
    EXPECT_EQ(Record(alice).isReward, "0");
    // A second Create for the same user is a conflict, and does not replace the record.
    EXPECT_EQ(Post(forms::kAccount, forms::Create(alice.userID, "Again"), alice.token).status, 409);

    const Player bob = SignUp("bob");
    const TeamFormation fourHeroes{
        {HeroFormation(90001), HeroFormation(90002), HeroFormation(90003), HeroFormation(90004)}, {}};
    const TeamFormation overBudget{{HeroFormation(90001)},
                                   {SoldierFormation(61005), SoldierFormation(62005), SoldierFormation(63001)}};
    const TeamFormation twice{{HeroFormation(90001), HeroFormation(90001)}, {}};
    const struct {
        Form form;
        int status;
    } refused[] = {
        {forms::Create(bob.userID, "Bo"), 400},
        {forms::Create(bob.userID, std::string(26, 'b')), 400},
        {forms::Create(bob.userID, "Bob-the-bold"), 400},
        {forms::Create(bob.userID, "Bob\x01the bold"), 400},
        {forms::Create(bob.userID, "Bob", 0, fourHeroes), 400},
        {forms::Create(bob.userID, "Bob", 0, overBudget), 400},
        {forms::Create(bob.userID, "Bob", 0, twice), 400},
        {forms::Create(bob.userID, "Bob", 0, forms::FirstTeam(), "usa"), 400},
        {forms::Create(alice.userID, "Bob"), 403},
        {forms::Create("bot_0000000000000099", "Bob", 1), 403},
    };
    for (const auto& [form, status] : refused) EXPECT_EQ(Post(forms::kAccount, form, bob.token).status, status);
    EXPECT_EQ(Post(forms::kAccount, forms::Create(bob.userID, "Bob"), "").status, 401);
    // Three spaces and other writing systems are names.
    EXPECT_EQ(Post(forms::kAccount, forms::Create(bob.userID, "Vương quốc"), bob.token).body, "1");
    // Alice holds 4, so a rank of 5 shows that none of the refused requests left a record behind.
    EXPECT_EQ(Record(bob).rank, "5");
    EXPECT_EQ(Record(bob).name, "Vương quốc");
}

TEST_F(ArenaTest, TheSnapshotAndTeamReplaceOnlyAnExistingRecord) {
    // SignUp and not Join, because the first half of the test needs a player without a record.
    const Player alice = SignUp("alice");
    const auto snapshot = Form::Action("SetUserDataPVP")
                              .Add("userID", alice.userID)
                              .Add("DataJson", WriteJson(forms::Snapshot(7)))
                              .Add("VersionData", "1.0.0");
    EXPECT_EQ(Post(forms::kAccount, snapshot, alice.token).body, "0");
    // The refused snapshot must not have created a record on the way.
    EXPECT_EQ(Get(forms::Get(forms::Mine("GetUserPVP", alice.userID)), alice.token).body, "0");

    Post(forms::kAccount, forms::Create(alice.userID, "Alice"), alice.token);
    EXPECT_EQ(Post(forms::kAccount, snapshot, alice.token).body, "1");
    EXPECT_EQ(ReadJson<UserSavePVPData>(Record(alice).infoPlayer), forms::Snapshot(7));

    // Heroes are sent out of number order, and the comparison below expects the team back just as
    // it was sent.
    const TeamFormation team{{HeroFormation(90003), HeroFormation(90001)}, {SoldierFormation(63005)}};
    const auto formation = [&](const TeamFormation& sent) {
        return Form::Action("SetFormationPVP")
            .Add("userID", alice.userID)
            .Add("power", 1234)
            .Add("DataJson", WriteJson(sent))
            .Add("VersionData", "1.0.0");
    };
    EXPECT_EQ(Arena(formation(team), alice.token), "1");
    EXPECT_EQ(ReadJson<TeamFormation>(Record(alice).teamFormation), team);
    EXPECT_EQ(Record(alice).power, "1234");
    // An empty team is refused as malformed, and the read after it shows that the earlier team is
    // still stored.
    EXPECT_EQ(Post(forms::kArena, formation({}), alice.token).status, 400);
    EXPECT_EQ(ReadJson<TeamFormation>(Record(alice).teamFormation), team);
}

TEST_F(ArenaTest, AWonFightSwapsRanksOnceAndWritesBothHistories) {
    AddBots(30);
    const Player alice = Join("Alice");
    ASSERT_EQ(Record(alice).rank, "31");
    EXPECT_EQ(Arena(forms::Mine("MakeBattle", alice.userID), alice.token), "0") << "nothing offered yet";

    const auto offered = Offer(alice, 1);
    ASSERT_THAT(offered, SizeIs(3));
    for (const auto& opponent : offered) EXPECT_LT(std::stoi(opponent.rank), 31);
    EXPECT_EQ(Offer(alice, 0), offered) << "the same offer until a refresh";
    // The middle one of the three opponents, whose rank is the goal of the swap in the rest of the
    // test.
    const int target = std::stoi(offered[1].rank);

    // No swap before a fight is opened, nor for a rank that was not offered or does not match.
    EXPECT_EQ(Arena(forms::ChangeRank(alice.userID, 31, target), alice.token), "0");
    EXPECT_EQ(Arena(forms::Mine("MakeBattle", alice.userID), alice.token), "1");
    EXPECT_EQ(Record(alice).energy, "4");
    // Finds the smallest rank that was not offered. With offers 1, 2 and 5 it stops at 3; with
    // three offers it can never go beyond 4, which is still above Alice's 31.
    int notOffered = 1;
    while (std::ranges::any_of(offered, [&](auto& o) { return o.rank == std::to_string(notOffered); })) ++notOffered;
    EXPECT_EQ(Arena(forms::ChangeRank(alice.userID, 31, notOffered), alice.token), "0");
    // Alice holds 31, not 30, so a swap that names a wrong current rank fails even though the
    // target was offered. The refusals do not use up the fight: the right swap is still accepted
    // below.
    EXPECT_EQ(Arena(forms::ChangeRank(alice.userID, 30, target), alice.token), "0");
    EXPECT_EQ(Arena(forms::AttackerHistory(alice.userID, 31, target, 1), alice.token), "0") << "no swap yet";

    EXPECT_EQ(Arena(forms::ChangeRank(alice.userID, 31, target), alice.token), "1");
    EXPECT_EQ(Arena(forms::ChangeRank(alice.userID, 31, target), alice.token), "0") << "once a fight";
    // The second, refused swap must not have moved her back.
    EXPECT_EQ(Record(alice).rank, std::to_string(target));

    // The first argument is the opponent's rank as it stands after the fight. Alice took the
    // target rank and the opponent fell to 31, so the report that matches is (31, 31, -1), the
    // same form that PVPReport sends after a win.
    EXPECT_EQ(Arena(forms::DefenderHistory(target, 31, -1), alice.token), "0") << "the defender held 31 after";
    EXPECT_EQ(Arena(forms::AttackerHistory(alice.userID, 31, target, 1), alice.token), "1");
    EXPECT_EQ(Arena(forms::AttackerHistory(alice.userID, 31, target, 1), alice.token), "0");
    EXPECT_EQ(Arena(forms::DefenderHistory(31, 31, -1), alice.token), "1");
    EXPECT_EQ(Arena(forms::DefenderHistory(31, 31, -1), alice.token), "0");

    const auto history = HistoryOf(alice).PVPHistory;
    ASSERT_THAT(history, SizeIs(1));
    // The entry keeps the ranks from before the swap: 31 for Alice and the target for her
    // opponent.
    EXPECT_EQ(history[0].rankUser, 31);
    EXPECT_EQ(history[0].rankComperit, target);
    EXPECT_EQ(history[0].nameComperit, offered[1].name) << "from the server's record, not the report";
    EXPECT_EQ(history[0].victory, 1);
    EXPECT_THAT(history[0].myTeam.idSoldier, ElementsAre("90001"));

    // Every rank is still held once.
    const auto top = ReadJson<TopRank>(Get(forms::Get(Form::Action("GetTop").Add("count", 40)), alice.token).body);
    ASSERT_THAT(top.topRank, SizeIs(31));
    for (int i = 0; i < 31; ++i) EXPECT_EQ(top.topRank[i].rank, std::to_string(i + 1));
    // Rank r is at index r - 1. Alice stands at the target and the opponent at index 30, so the
    // two changed places and nobody between them moved.
    EXPECT_EQ(top.topRank[target - 1].idUser, alice.userID);
    EXPECT_EQ(top.topRank[30].idUser, offered[1].idUser);
}

TEST_F(ArenaTest, ALostFightKeepsRanksAndNamesItsOpponentOnce) {
    AddBots(10);
    const Player alice = Join("Alice");
    const auto offered = Offer(alice, 1);
    const int target = std::stoi(offered[0].rank);
    Arena(forms::Mine("MakeBattle", alice.userID), alice.token);

    // Refusing the false win leaves the fight open, since the loss reported next is accepted. That
    // loss then settles it, and no swap can follow.
    EXPECT_EQ(Arena(forms::AttackerHistory(alice.userID, 11, target, 1), alice.token), "0") << "a win needs a swap";
    EXPECT_EQ(Arena(forms::AttackerHistory(alice.userID, 11, target, -1), alice.token), "1");
    EXPECT_EQ(Arena(forms::ChangeRank(alice.userID, 11, target), alice.token), "0") << "the fight is lost";
    // Picks a rank that is surely not the target: 2 when the target is 1, otherwise 1. The right
    // opponent is still accepted afterwards, because the refusal does not close the report.
    EXPECT_EQ(Arena(forms::DefenderHistory(target == 1 ? 2 : 1, 11, 1), alice.token), "0") << "another opponent";
    EXPECT_EQ(Arena(forms::DefenderHistory(target, 11, 1), alice.token), "1");
    EXPECT_EQ(Record(alice).rank, "11");
    EXPECT_THAT(HistoryOf(alice).PVPHistory, SizeIs(1));
    EXPECT_EQ(HistoryOf(alice).PVPHistory[0].victory, -1);
}

TEST_F(ArenaTest, EnergyRunsOutAndRefillsDailyAndHistoryKeepsTwenty) {
    AddBots(5);
    const Player alice = Join("Alice");
    // Plays one lost fight and returns the answer to MakeBattle, "1" when it was opened and "0"
    // when no energy was left. Losing keeps Alice at her rank below the five bots, so there are
    // opponents to offer the next time.
    auto fight = [&] {
        const auto offered = Offer(alice, 1);
        const std::string made = Arena(forms::Mine("MakeBattle", alice.userID), alice.token);
        if (made == "1") {
            const int rank = std::stoi(Record(alice).rank);
            Arena(forms::AttackerHistory(alice.userID, rank, std::stoi(offered[0].rank), -1), alice.token);
        }
        return made;
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fight(), "1");
    EXPECT_EQ(fight(), "0");
    EXPECT_EQ(Record(alice).energy, "0");
    EXPECT_EQ(Arena(forms::Mine("ResetEnergy", alice.userID), alice.token), "1");
    EXPECT_EQ(Record(alice).energy, "5");
    // Five fights on the first day and five on each of four more make 25 reports, so the oldest
    // five must have been dropped for the history to hold 20. From the second turn on, the energy
    // was at 0 before the clock moved, which shows the daily refill.
    for (int day = 0; day < 4; ++day) {
        now_ += 24h;
        EXPECT_EQ(Record(alice).energy, "5");
        for (int i = 0; i < 5; ++i) fight();
    }
    const auto history = HistoryOf(alice).PVPHistory;
    ASSERT_THAT(history, SizeIs(20));
    EXPECT_LT(history.front().idBattle, history.back().idBattle) << "oldest first";
}

TEST_F(ArenaTest, TheRankRewardFallsDueAtNineInTheEveningAndIsPaidOnce) {
    AddBots(2);
    const Player alice = Join("Alice");
    // The claim both pays and clears the reward: it answers the rank to be paid for, or "0" when
    // nothing is due.
    const auto claim = [&] { return Arena(forms::Mine("GetRewardUser", alice.userID), alice.token); };
    EXPECT_EQ(claim(), "0");
    now_ += 11h + 59min;  // 20:59
    EXPECT_EQ(claim(), "0");
    // 09:00 plus 11 hours 59 minutes is 20:59, and this last minute makes it 21:00 exactly.
    now_ += 1min;
    // Joins at 21:00 itself, which already counts as too late for this evening's reward.
    const Player late = Join("Latecomer");
    EXPECT_EQ(Record(alice).isReward, "1");
    // Two bots are ahead of Alice, so she is paid for rank 3.
    EXPECT_EQ(Record(alice).rankReward, "3");
    EXPECT_EQ(claim(), "3");
    EXPECT_EQ(claim(), "0");
    EXPECT_EQ(Record(alice).isReward, "0");
    EXPECT_EQ(Arena(forms::Mine("GetRewardUser", late.userID), late.token), "0") << "joined after 21:00";
    now_ += 24h;
    // A day later it is 21:00 again, and the latecomer is paid for rank 4.
    EXPECT_EQ(Arena(forms::Mine("GetRewardUser", late.userID), late.token), "4");
}

TEST_F(ArenaTest, EveryPlayerActionNeedsThatPlayersToken) {
    const Player alice = Join("Alice");
    const Player bob = Join("Bob");
    for (const char* action : {"GetUserPVP", "HistoryUser"}) {
        // Bob is signed in, so his token is known, but it does not belong to the userID in the
        // form: the answer is 403 and not 401.
        EXPECT_EQ(Get(forms::Get(forms::Mine(action, alice.userID)), bob.token).status, 403);
        EXPECT_EQ(Get(forms::Get(forms::Mine(action, alice.userID)), "").status, 401);
    }
    for (const char* action : {"ResetEnergy", "MakeBattle", "GetRewardUser"}) {
        EXPECT_EQ(Post(forms::kArena, forms::Mine(action, alice.userID), bob.token).status, 403);
    }
    EXPECT_EQ(Post(forms::kArena, forms::DefenderHistory(1, 2, 1), "").status, 401);
    // The bot tool's action takes the pass phrase, and a player's token is not enough for it.
    EXPECT_EQ(Get("/Tarkvale/InsertBotPVP.php?GetAvatarBot", bob.token).status, 403);
    const std::string id = Get("/Tarkvale/InsertBotPVP.php?GetAvatarBot", kPass).body;
    // One letter and 16 digits, the length from which RandomAddBotPVP::BotIdOf takes an id.
    EXPECT_EQ(id.size(), 17u);

    const auto version = ReadJson<VersionPVP>(Get(forms::Get(Form::Action("GetVersion")), alice.token).body);
    EXPECT_EQ(version.AndroidVersion, "1.0.0");
    // The version comes from the arena settings given to the handler in the fixture.
    EXPECT_EQ(version.isOpen, 1);
}

TEST_F(ArenaTest, MalformedArenaRequestsGet400AndChangeNothing) {
    AddBots(3);
    const Player alice = Join("Alice");
    // A fight is opened first, so that a loss report could be accepted at this point. The 400
    // answers below then come from the malformed field and not from a missing fight.
    Offer(alice, 1);
    Arena(forms::Mine("MakeBattle", alice.userID), alice.token);
    // Builds a report of a loss that is valid but for the name or the team passed in, with Alice's
    // real rank of 4.
    const auto history = [&](const std::string& name, const std::string& myTeam) {
        return Form::Action("UpdateHistoryUser")
            .Add("userID", alice.userID)
            .Add("rankUser", 4)
            .Add("avatarOpponent", "")
            .Add("nameOpponent", name)
            .Add("rankOpponent", 1)
            .Add("powerOpponent", 1)
            .Add("countryOpponent", "vn")
            .Add("myTeam", myTeam)
            .Add("yourTeam", forms::HistoryTeamJson())
            .Add("victory", -1)
            .Add("isAttack", 1);
    };
    // The get flag picks the way a form is sent, so that an action meant for POST can also be
    // tried by GET. The unit cases change one thing at a time: an id that is no unit, two levels
    // for one unit, and a level of 61, one above the highest allowed.
    const struct {
        const char* what;
        bool get;
        Form form;
    } cases[] = {
        {"refresh 2", true, forms::Mine("GetCompetitor", alice.userID).Add("refresh", 2)},
        {"no refresh", true, forms::Mine("GetCompetitor", alice.userID)},
        {"count 0", true, Form::Action("GetTop").Add("count", 0)},
        {"unknown action", true, forms::Mine("DropTable", alice.userID)},
        {"a POST action by GET", true, forms::Mine("MakeBattle", alice.userID)},
        {"ranks not ints", false,
         Form::Action("ChangeRank").Add("userID", alice.userID).Add("currentRank", "4.0").Add("rankReach", "1")},
        {"a unit that is no unit", false, history("Someone", WriteJson(PVPFormationHistory({"90001", "12"}, {1, 1})))},
        {"levels that do not match the units", false,
         history("Someone", WriteJson(PVPFormationHistory({"90001"}, {1, 2})))},
        {"a level beyond 60", false, history("Someone", WriteJson(PVPFormationHistory({"90001"}, {61})))},
        {"a team that is no JSON", false, history("Someone", "{")},
        {"a control character", false, history("Some\x07one", forms::HistoryTeamJson())},
    };
    for (const auto& c : cases) {
        const Response response =
            c.get ? Get(forms::Get(c.form), alice.token) : Post(forms::kArena, c.form, alice.token);
        EXPECT_EQ(response.status, 400) << c.what << ": " << response.body;
    }
    // Read after all the cases, so a request that was answered with 400 but still wrote something
    // would show here.
    EXPECT_EQ(Record(alice).rank, "4");
    EXPECT_THAT(HistoryOf(alice).PVPHistory, SizeIs(0));
}

TEST_F(ArenaTest, WithoutAPassPhraseNoBotIsTaken) {
    // This handler is given no arena settings, so there is no pass phrase to match. It has its own
    // database file, apart from the one that the fixture's handler has open.
    Handler closed{{.database = folder_ / "closed.sqlite3", .passwordCost = PasswordCost::Least()}};
    const auto create = forms::Create("bot_0000000000000001", "Bot one", 1);
    // Not even the phrase that the fixture's handler accepts may create a bot here.
    for (const std::string credential : {"", "Bearer ", "Bearer gatekeep"}) {
        EXPECT_EQ(
            closed
                .Handle(
                    {.method = "POST", .target = forms::kAccount, .authorization = credential, .body = create.Body()})
                .status,
            403);
    }
}

TEST_F(ArenaTest, PicturesAreServedByTheirArenaNames) {
    // Gives the bytes of the picture, or the status as text when it is not 200, so that one
    // comparison covers both. No credential is sent: pictures are open to everyone.
    const auto picture = [&](const std::string& path) {
        const Response response = handler_.Handle({.method = "GET", .target = path});
        return response.status == 200 ? response.body : std::to_string(response.status);
    };
    // The address uses the three-letter country code and the file has the two-letter one, so the
    // server has to translate vnm to vn.
    EXPECT_EQ(picture("/Ashgrove/Flags/vnm.png"), "vietnam");
    EXPECT_EQ(picture("/Ashgrove/Flags/xkx.png"), "plain") << "a code that the flag folder lacks";
    // The file vn.png exists, but a two-letter name is not an address the arena uses. The path
    // with ".." in it must not reach the file either.
    EXPECT_EQ(picture("/Ashgrove/Flags/vn.png"), "404");
    EXPECT_EQ(picture("/Ashgrove/Flags/../flags/vn.png"), "404");
    EXPECT_EQ(picture("/Tarkvale/icon.png"), "icon");
    // Which of the two pictures an id gets is left open, so either is accepted. What counts is
    // that the same id gets the same one again, with or without the query.
    const std::string bot = picture("/0000000000000042/picture?type=normal");
    EXPECT_TRUE(bot == "bot one" || bot == "bot two") << bot;
    EXPECT_EQ(picture("/0000000000000042/picture"), bot) << "one id, one picture";
}

}  // namespace
}  // namespace tv::server
