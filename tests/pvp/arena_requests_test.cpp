/*
 * Drives the arena's request functions, picture loading and country table against a scripted game
 * server and checks what goes out and what comes back. A test makes a call, which yields a pending
 * reply, and Step() lets the scripted answer reach it. The shared fixture installs the server and
 * sets a token before each test body runs, so the requests recorded by the server can be compared
 * field by field. The picture tests first check which addresses may be fetched, then what an image
 * shows after a load.
 */
#include "state/arena_requests.hpp"

#include <gmock/gmock.h>

#include "platform/app/game.hpp"
#include "platform/app/settings.hpp"
#include "platform/ui/graphic.hpp"
#include "pvp/country_table.hpp"
#include "support/pictures.hpp"
#include "support/scripted_server.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

class ArenaRequestsTest : public WorldTest {
protected:
    ArenaRequestsTest() : server_(ScriptedServer::Install(world_)) { web().SetToken("t0k3n"); }

    // The caller has already made the call when this body starts, so the answer is put in place
    // before Step(), which must finish the call. Reply() is read only after that.
    template <class T>
    ArenaReply<T> Answered(ArenaCall<T> call, HttpReply reply) {
        server_.answer = [&](const HttpRequest&) { return reply; };
        Step();
        EXPECT_TRUE(call.IsDone());
        return call.Reply();
    }

    ScriptedServer& server_;
};

// The requests are recorded in call order, so the index into server_.got below is the position of
// the call: 0 to 4 are GETs with their fields in the address, 5 to 10 carry theirs in the body.
TEST_F(ArenaRequestsTest, EveryActionSendsItsFieldsInOrderEncodedAndWithTheToken) {
    // The space, & and = would break up a query or form if sent raw. Encoded, the id stays one
    // value: a%20b%26c%3Dd.
    const std::string id = "a b&c=d";
    PVPFormationHistory mine({"90001"}, {3});
    PVPFormationHistory theirs({"61001"}, {2});
    // One upload serves both history calls. The user's copy sends Ann as the opponent with
    // isAttack=1, the opponent's copy sends her as the user with isAttack=-1.
    const HistoryUpload upload{7, "https://pics/1", "Ann", 3, 900, "vn", mine, theirs, 1};
    // Only two fields are filled in. The expected body still names the others, with power, energy
    // and isBoss taken from the call's arguments 1234, 5 and 0.
    PlayerInfomation created;
    created.idUser = "u";
    created.name = "Ann";
    ArenaServer::GetVersion();
    ArenaServer::GetUserPVP(id);
    ArenaServer::GetCompetitor(id, 1);
    ArenaServer::HistoryUser(id);
    ArenaServer::GetTop(20);
    ArenaServer::ResetEnergy(id);
    ArenaServer::ChangeRank(id, 40, 12);
    ArenaServer::UpdateHistoryUser(id, upload);
    ArenaServer::UpdateHistoryOpponent(3, upload);
    ArenaServer::GetRewardUser(id);
    ArenaServer::CreateUserPVPData(created, 1234, 5, 0);
    const std::string script = "/Tarkvale/PVPController.php";
    // Each team is JSON that is then percent-encoded; the first one decodes to
    // {"idSoldier":["90001"],"levelSoldier":[3]}. Ids are quoted strings while levels are bare
    // numbers.
    const std::string history =
        "myTeam=%7B%22idSoldier%22%3A%5B%2290001%22%5D%2C%22levelSoldier%22%3A%5B3%5D%7D&"
        "yourTeam=%7B%22idSoldier%22%3A%5B%2261001%22%5D%2C%22levelSoldier%22%3A%5B2%5D%7D";
    const std::vector<std::string> expected = {
        "GET " + script + "?GetVersion",
        "GET " + script + "?GetUserPVP&userID=a%20b%26c%3Dd",
        "GET " + script + "?GetCompetitor&userID=a%20b%26c%3Dd&refresh=1",
        "GET " + script + "?HistoryUser&userID=a%20b%26c%3Dd",
        "GET " + script + "?GetTop&count=20",
    };
    // This has to stop the test on a wrong count, because the checks below index up to got[10].
    ASSERT_EQ(server_.got.size(), 11u);
    const std::vector<std::string> paths = server_.Paths();
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 5), expected);
    EXPECT_EQ(server_.got[5].body, "ResetEnergy=&userID=a%20b%26c%3Dd");
    EXPECT_EQ(server_.got[6].body, "ChangeRank=&userID=a%20b%26c%3Dd&currentRank=40&rankReach=12");
    EXPECT_EQ(server_.got[7].body,
              "UpdateHistoryUser=&userID=a%20b%26c%3Dd&rankUser=7&avatarOpponent=https%3A%2F%2F"
              "pics%2F1&nameOpponent=Ann&rankOpponent=3&powerOpponent=900&countryOpponent=vn&" +
                  history + "&victory=1&isAttack=1");
    EXPECT_EQ(server_.got[8].body,
              "UpdateHistoryOpponent=&rankOpponent=3&avatarUser=https%3A%2F%2Fpics%2F1&"
              "nameUser=Ann&rankUser=3&powerUser=900&countryUser=vn&" +
                  history + "&victory=1&isAttack=-1");
    EXPECT_EQ(server_.got[9].body, "GetRewardUser=&userID=a%20b%26c%3Dd");
    // Creating a player goes to a different script from the GET requests above.
    EXPECT_EQ(server_.got[10].url, "/Tarkvale/SaveDataUser.php");
    EXPECT_EQ(server_.got[10].body,
              "CreateUserPVPData=&idUser=u&name=Ann&avatar=&country=&power=1234&infoPlayer=&"
              "teamFormation=&pvpHistory=&rankReward=&timeZone=&competitor=&energy=5&isBoss=0&"
              "version=");
    for (const HttpRequest& request : server_.got) EXPECT_EQ(request.token, "t0k3n") << request.url;
}

// A reply ends in one of three ways: a fixed text the action knows, a parsed record, or a failure
// that carries neither. Which texts are fixed depends on the action: "2" is one for GetCompetitor
// but a failure for GetUserPVP.
TEST_F(ArenaRequestsTest, AReplyIsAFixedTextOrAWholeRecordOrElseATransportError) {
    const PlayerInfomation player{.rank = "3", .name = "Ann", .energy = "5"};
    const std::string whole = WriteJson(player);
    std::string missing = whole;
    // Swapping the key for another of the same eight characters, quotes included, keeps the JSON
    // well formed. Only the missing energy field can make it fail.
    missing.replace(missing.find("\"energy\""), 8, "\"energi\"");

    ArenaReply<PlayerInfomation> got = Answered(ArenaServer::GetUserPVP("u"), Ok(whole));
    ASSERT_TRUE(got.record);
    EXPECT_EQ(*got.record, player);
    EXPECT_TRUE(Answered(ArenaServer::GetUserPVP("u"), Ok("0")).Is("0"));
    for (const HttpReply& bad : {Ok(missing), Ok("{"), Ok("[]"), Ok(""), Ok("2"), Refused(500)}) {
        got = Answered(ArenaServer::GetUserPVP("u"), bad);
        EXPECT_TRUE(got.Failed()) << bad.body;
        EXPECT_FALSE(got.record || got.fixed) << bad.body;
    }

    EXPECT_TRUE(Answered(ArenaServer::GetCompetitor("u", 0), Ok("2")).Is("2"));
    EXPECT_EQ(Answered(ArenaServer::GetCompetitor("u", 0), Ok("[" + whole + "," + whole + "]")).record->size(), 2u);
    // One incomplete element fails the whole list, even though the first player is complete.
    EXPECT_TRUE(Answered(ArenaServer::GetCompetitor("u", 0), Ok("[" + whole + ",{}]")).Failed());
    EXPECT_TRUE(Answered(ArenaServer::HistoryUser("u"), Ok("")).Is(""));

    // The reward must be a plain whole number and nothing else. A minus sign is accepted, but a
    // trailing space, a plus sign, a decimal point or a value too big for a 32-bit integer such as
    // 99999999999 is a failure.
    EXPECT_EQ(Answered(ArenaServer::GetRewardUser("u"), Ok("7")).record, 7);
    EXPECT_EQ(Answered(ArenaServer::GetRewardUser("u"), Ok("-3")).record, -3);
    for (const char* bad : {"7 ", "+7", "7.0", "x", "", "99999999999"}) {
        EXPECT_TRUE(Answered(ArenaServer::GetRewardUser("u"), Ok(bad)).Failed()) << bad;
    }
    EXPECT_TRUE(Answered(ArenaServer::ChangeRank("u", 2, 1), Ok("1")).Is("1"));
    // Text other than the fixed "1" is handed back as the record here, not treated as a failure.
    EXPECT_EQ(Answered(ArenaServer::ChangeRank("u", 2, 1), Ok("refused")).record, "refused");
}

TEST_F(ArenaRequestsTest, PicturesComeOnlyFromTheGameServerAndThePictureHost) {
    world_.Provide(std::make_shared<Launch>(Launch{.server = "https://play.example.org/"}));
    world_.Provide(std::make_shared<Settings>(Settings{.pictureHost = "pics.example.net"}));
    // An address as stored, and what may be fetched for it; nullopt means it is refused. Addresses
    // on the game server shrink to their path, those on the picture host stay whole.
    struct Case {
        const char* stored;
        std::optional<std::string> fetched;
    };
    // The refused entries include hosts that merely begin with an allowed name, so the host must
    // match in full and not as a prefix. The one starting with // looks like a server path but
    // names another host.
    const Case cases[] = {
        {"/Ashgrove/Flags/vnm.png", "/Ashgrove/Flags/vnm.png"},
        {"https://play.example.org/Tarkvale/icon.png", "/Tarkvale/icon.png"},
        {"https://pics.example.net/u/picture?type=normal", "https://pics.example.net/u/picture?type=normal"},
        {"http://pics.example.net/u.png", std::nullopt},
        {"https://pics.example.net.evil.com/u.png", std::nullopt},
        {"https://play.example.org.evil.com/Tarkvale/icon.png", std::nullopt},
        {"https://elsewhere.example.com/Tarkvale/icon.png", std::nullopt},
        {"//elsewhere.example.com/x.png", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& each : cases) EXPECT_EQ(ArenaPictures::Source(each.stored), each.fetched) << each.stored;

    // The picture service's host without a scheme is fetched over https.
    EXPECT_EQ(ArenaPictures::AvatarAddress("graph.pics.example.net/1234567890123456/picture?type=normal"),
              "https://graph.pics.example.net/1234567890123456/picture?type=normal");
    // An address that already has a scheme comes back unchanged, even plain http on another host.
    // Deciding what may be fetched is left to Source.
    EXPECT_EQ(ArenaPictures::AvatarAddress("https://graph.x/1"), "https://graph.x/1");
    EXPECT_EQ(ArenaPictures::AvatarAddress("http://other/1"), "http://other/1");

    // With the built-in server, whole addresses of its picture folders are read from it, whatever their host.
    world_.Use<Launch>().server.clear();
    // Both addresses share a host and differ only in path, so it is the folder that decides.
    EXPECT_EQ(ArenaPictures::Source("https://localhost/Tarkvale/icon.png"), "/Tarkvale/icon.png");
    EXPECT_EQ(ArenaPictures::Source("https://localhost/secret.png"), std::nullopt);
}

TEST_F(ArenaRequestsTest, APictureThatFailsKeepsTheDefaultOne) {
    const Ref<Object> holder = Make("Image: {sprite: \"ui/arena#avatar\"}");
    const Ref<Image> image = holder->Get<Image>();
    // Taken before the first load, so every failure is compared with the picture the image started
    // with.
    const Sprite standIn = image->sprite;
    const std::string big = Png(ArenaPictures::kMaxSide + 1);
    // Four ways to fail: an error status, bytes that are no picture, a side one past the limit,
    // and a body of 600,000 bytes.
    for (const HttpReply& failed : {Refused(404), Ok("not a picture"), Ok(big), Ok(std::string(600'000, 'x'))}) {
        server_.answer = [&](const HttpRequest&) { return failed; };
        ArenaPictures::Load(*holder, image, "/Tarkvale/icon.png");
        Step();
        EXPECT_EQ(image->sprite, standIn) << failed.body.size();
    }
    // A good picture on the same image shows that loading does replace the sprite, so the
    // unchanged sprites above really come from the failures.
    server_.answer = [](const HttpRequest&) { return Ok(Png(64)); };
    ArenaPictures::Load(*holder, image, "/Tarkvale/icon.png");
    Step();
    ASSERT_NE(image->sprite, standIn);
    EXPECT_EQ(image->sprite->area.Size(), (Vec2{64.f, 64.f}));
}

TEST(CountryTable, CodesAreLookedUpLowerCasedWithUsaForTheRest) {
    // A set drops repeats, so the size counts distinct entries: 240 codes and 240 flag names.
    EXPECT_EQ(std::set(CountryTable::namecountry.begin(), CountryTable::namecountry.end()).size(), 240u);
    EXPECT_EQ(std::set(CountryTable::nameEndsprite.begin(), CountryTable::nameEndsprite.end()).size(), 240u);
    // "UK" is not a known code and falls back to usa, while "ua" gives ukg.
    for (const auto& [code, flag] : std::vector<std::pair<const char*, const char*>>{
             {"VN", "vnm"}, {"vn", "vnm"}, {"UK", "usa"}, {"", "usa"}, {"ua", "ukg"}, {"xk", "xkx"}, {"zw", "zwe"}}) {
        EXPECT_EQ(FlagName(code), flag) << code;
    }
    EXPECT_EQ(FlagPath("De"), "/Ashgrove/Flags/deu.png");
}

}  // namespace
}  // namespace tv
