/*
 * Calls the request handler directly, without sockets, and checks the status, body and stored
 * state after each request. Most tests sign up one or more names through the fixture, use the
 * tokens they get back, and read the account again to prove that a refused request changed
 * nothing. Time passes only when a test moves the fixture's clock, which makes token expiry, guess
 * limits and score ties exact.
 */
#include <string>
#include <vector>

#include "platform/net/form.hpp"
#include "server/log.hpp"
#include "server_test.hpp"

namespace tv::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kScript = "/Tarkvale/SaveDataUser.php";

std::string GetUserData(const std::string& userID) {
    return std::string(kScript) + "?" + Form::Action("GetUserData").Add("userID", userID).Query();
}

// Builds the form body that both writing actions share. The JSON is passed in as text, so a test
// can also send broken documents.
std::string Upload(const std::string& action, const std::string& userID, const std::string& json) {
    return Form::Action(action).Add("userID", userID).Add("DataJson", json).Add("VersionData", "1.0.0").Body();
}

TEST_F(HandlerTest, AccountActionsSpeakTheWireForm) {
    const auto alice = SignUp("alice");
    // Pins the exact query text: the action is a bare key without an equals sign, and it comes
    // first.
    EXPECT_EQ(GetUserData(alice.userID), "/Tarkvale/SaveDataUser.php?GetUserData&userID=" + alice.userID);

    // Signing in creates a user but no save data, and that state is a normal 200 with the body
    // "0", not an error.
    const Response none = Get(GetUserData(alice.userID), alice.token);
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(none.body, "0");

    EXPECT_EQ(Post(kScript, Upload("CreateUserData", alice.userID, Account(5)), alice.token).body, "1");
    const Response made = Get(GetUserData(alice.userID), alice.token);
    EXPECT_EQ(made.body, Account(5));
    EXPECT_EQ(made.contentType, "application/json");

    EXPECT_EQ(Post(kScript, Upload("SetUserData", alice.userID, Account(9)), alice.token).body, "1");
    EXPECT_EQ(Get(GetUserData(alice.userID), alice.token).body, Account(9));

    // Members that the account does not have are left out.
    auto extra = AccountJson(9);
    // The upload with the extra member is accepted, but reading it back gives exactly the text of
    // `Account(9)`, so the member was dropped and not stored.
    extra["Gold"] = 1;
    Post(kScript, Upload("SetUserData", alice.userID, extra.dump()), alice.token);
    EXPECT_EQ(Get(GetUserData(alice.userID), alice.token).body, Account(9));

    // Creation never overwrites.
    EXPECT_EQ(Post(kScript, Upload("CreateUserData", alice.userID, Account(1)), alice.token).status, 409);
    EXPECT_EQ(Get(GetUserData(alice.userID), alice.token).body, Account(9));
}

TEST_F(HandlerTest, MissingUnknownAndForeignTokensAreRefused) {
    const auto alice = SignUp("alice");
    const auto bob = SignUp("bob");
    Post(kScript, Upload("CreateUserData", alice.userID, Account(5)), alice.token);

    const auto get = [&](const std::string& authorization) {
        // Goes to the handler itself because the fixture's `Get` puts "Bearer " before every token
        // that is not empty, and these cases need other schemes and spellings.
        return handler_.Handle({.method = "GET", .target = GetUserData(alice.userID), .authorization = authorization});
    };
    EXPECT_EQ(get("").status, 401);
    EXPECT_EQ(get("Bearer not-a-token").status, 401);
    EXPECT_EQ(get("Bearer " + std::string(43, 'A')).status, 401);
    // A valid token under another scheme is refused, while the right scheme is accepted in lower
    // case.
    EXPECT_EQ(get("Basic " + alice.token).status, 401);
    EXPECT_EQ(get("bearer " + alice.token).status, 200);
    // Bob's token is known but the account is not his, which gives 403; a token that is absent or
    // unknown gives 401.
    EXPECT_EQ(get("Bearer " + bob.token).status, 403);
    EXPECT_EQ(Post(kScript, Upload("SetUserData", alice.userID, Account(0)), bob.token).status, 403);
    EXPECT_EQ(Post(kScript, Upload("SetUserData", alice.userID, Account(0))).status, 401);
    EXPECT_EQ(Post("/leaderboard/score", "score=5").status, 401);
    // The refused uploads above carried 0 diamonds, so still finding 5 shows that neither was
    // stored.
    EXPECT_EQ(Get(GetUserData(alice.userID), alice.token).body, Account(5));

    // Nothing but the clock changes here: the same token that was accepted on the line above is
    // refused 181 days later.
    now_ += 181 * 24h;
    EXPECT_EQ(get("Bearer " + alice.token).status, 401) << "tokens expire";
}

TEST_F(HandlerTest, MalformedRequestsGet4xxAndChangeNothing) {
    const auto alice = SignUp("alice");
    const std::string id = alice.userID;
    Post(kScript, Upload("CreateUserData", id, Account(5)), alice.token);

    // Starts from a valid account and makes a single change, so that change is the only reason for
    // the refusal. The 7 diamonds differ from the 5 that are stored, so a wrongly accepted upload
    // would show at the end.
    auto edited = [](auto edit) {
        auto account = AccountJson(7);
        edit(account);
        return account.dump();
    };
    struct Case {
        const char* what;
        std::string method, target, body;
        int status;
    };
    // Each request is sent with the owner's valid token, so the status comes from its form and not
    // from missing rights. Bad content gives 400, another script 404 and another method 405. For
    // the integer case, `Star` gets 2147483648, one more than the largest 32-bit value,
    // 2147483647.
    const std::vector<Case> cases = {
        {"bad escape", "POST", kScript, "SetUserData=&userID=" + id + "&DataJson=%zz", 400},
        {"space in form", "POST", kScript, "SetUserData=&userID=" + id + "&DataJson=a b", 400},
        {"unknown action", "POST", kScript, Upload("DropUserData", id, Account(7)), 400},
        {"action with a value", "POST", kScript, "SetUserData=1&userID=" + id, 400},
        {"reading by POST", "POST", kScript, "GetUserData=&userID=" + id, 400},
        {"no DataJson", "POST", kScript, "SetUserData=&userID=" + id + "&VersionData=1", 400},
        {"no VersionData", "POST", kScript, "SetUserData=&userID=" + id + "&DataJson=" + PercentEncode(Account(7)),
         400},
        {"field twice", "POST", kScript, Upload("SetUserData", id, Account(7)) + "&userID=" + id, 400},
        {"not JSON", "POST", kScript, Upload("SetUserData", id, "{\"Diamond\":"), 400},
        {"not an object", "POST", kScript, Upload("SetUserData", id, "[1]"), 400},
        {"member missing", "POST", kScript, Upload("SetUserData", id, edited([](auto& a) { a.erase("Tutorials"); })),
         400},
        {"text for an int", "POST", kScript, Upload("SetUserData", id, edited([](auto& a) { a["Diamond"] = "9"; })),
         400},
        {"int past 32 bits", "POST", kScript,
         Upload("SetUserData", id, edited([](auto& a) { a["Star"] = 2147483648LL; })), 400},
        {"records not objects", "POST", kScript, Upload("SetUserData", id, edited([](auto& a) {
                                                            // The braces make a JSON array of two numbers, so
                                                            // the list itself is valid and only its elements
                                                            // have the wrong type.
                                                            a["HeroPrefs"] = {1, 2};
                                                        })),
         400},
        {"oversized", "POST", kScript,
         Upload("SetUserData", id, edited([](auto& a) { a["StagePrefs"][0]["pad"] = std::string(600'000, 'x'); })),
         400},
        {"no action", "GET", std::string(kScript) + "?userID=" + id, "", 400},
        {"bad query", "GET", std::string(kScript) + "?GetUserData&userID=%G1", "", 400},
        {"bad target", "GET", "Tarkvale/SaveDataUser.php", "", 400},
        {"other script", "GET", "/Tarkvale/Other.php?GetUserData&userID=" + id, "", 404},
        {"other method", "PUT", kScript, Upload("SetUserData", id, Account(7)), 405},
    };
    for (const Case& c : cases) {
        const Response response = handler_.Handle(
            {.method = c.method, .target = c.target, .authorization = "Bearer " + alice.token, .body = c.body});
        EXPECT_EQ(response.status, c.status) << c.what << ": " << response.body;
    }
    // One read after the whole table is enough, because any stored case would have replaced these
    // 5 diamonds.
    EXPECT_EQ(Get(GetUserData(id), alice.token).body, Account(5));
}

TEST_F(HandlerTest, AnEmptyUserIdStoresNothing) {
    const auto alice = SignUp("alice");
    // An empty user ID counts as a malformed request, so the status is 400 and not the 403 that
    // another user's ID gets.
    EXPECT_EQ(Post(kScript, Upload("SetUserData", "", Account(5)), alice.token).status, 400);
    EXPECT_EQ(Post(kScript, Upload("CreateUserData", "", Account(5)), alice.token).status, 400);
    EXPECT_EQ(Get(GetUserData(alice.userID), alice.token).body, "0");
}

TEST_F(HandlerTest, SignInMakesTheAccountOnceAndChecksItsPassword) {
    // One route both registers and signs in: the first use of a name creates the user with the
    // given password, and later uses check it.
    const Response made = SignInAs("Alice", "correct-horse");
    ASSERT_EQ(made.status, 200);
    const auto first = nlohmann::json::parse(made.body);
    const auto again = nlohmann::json::parse(SignInAs("alice", "correct-horse").body);
    EXPECT_EQ(again["userID"], first["userID"]) << "names match in any case";
    EXPECT_NE(again["token"], first["token"]);
    // Each sign-in hands out a new token and the earlier one stays valid, so two devices can be
    // signed in at once.
    for (const auto& token : {first["token"], again["token"]}) {
        EXPECT_EQ(Get(GetUserData(first["userID"]), token).status, 200);
    }

    const Response wrong = SignInAs("alice", "wrong-horse");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.delay, GuessLimit::kWrongReplyDelay);

    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The name in "%C3" is the first byte of a two-byte UTF-8 character whose second byte never
    // follows. None of the earlier rows creates bob, so the last row meets the length rule for a
    // new password and not a wrong password.
    for (const Case& c : std::vector<Case>{
             {"no password", "name=bob", 400},
             {"empty name", "name=&password=long-enough", 400},
             {"control character", "name=b%01b&password=long-enough", 400},
             {"broken UTF-8", "name=b%C3&password=long-enough", 400},
             {"name too long", "name=" + std::string(41, 'b') + "&password=long-enough", 400},
             {"short new password", "name=bob&password=short", 400},
         }) {
        EXPECT_EQ(Post("/auth/sign-in", c.body).status, c.status) << c.what;
    }

    // The local profile takes the name, so signing in with it neither creates a second user nor
    // sets a password.
    handler_.SignInLocal("local");
    EXPECT_EQ(SignInAs("local", "any-password").status, 401) << "the local profile has no password";
}

TEST_F(HandlerTest, WrongGuessesCloseTheNameForLongerEachTime) {
    SignInAs("alice", "correct-horse");
    // Each round makes one wrong guess, finds the name closed even for the right password, and
    // then moves the clock by exactly the announced wait. The attempt refused with 429 does not
    // count as a guess, or the waits would grow faster than 1, 2, 4, 8.
    for (const int seconds : {1, 2, 4, 8}) {
        EXPECT_EQ(SignInAs("alice", "guess").status, 401);
        const Response closed = SignInAs("alice", "correct-horse");
        EXPECT_EQ(closed.status, 429);
        EXPECT_EQ(closed.retryAfter, seconds);
        now_ += std::chrono::seconds(seconds);
    }
    // The last wait is over, so the right password works, in any case of the name. The next wrong
    // guess then costs 1 second and not 16.
    EXPECT_EQ(SignInAs("ALICE", "correct-horse").status, 200);
    EXPECT_EQ(SignInAs("alice", "guess").status, 401);
    EXPECT_EQ(SignInAs("alice", "correct-horse").retryAfter, 1) << "a right password starts the count again";
}

TEST_F(HandlerTest, TimeIsTheServersInIsoForm) {
    const Response time = Get("/time");
    // The fixture's clock stands at this moment, so the text can be compared whole. No token is
    // passed, so the time can be read without signing in.
    EXPECT_EQ(time.body, R"({"time_zone":{"current_time":"2024-05-01T09:30:00+00:00","code":"UTC"}})");
    EXPECT_EQ(Post("/time", "").status, 405);
}

TEST_F(HandlerTest, LeaderboardKeepsEachBestScoreInOrder) {
    const auto alice = SignUp("alice"), bob = SignUp("bob"), carol = SignUp("carol");
    EXPECT_EQ(Post("/leaderboard/score", "score=50", alice.token).body, "1");
    Post("/leaderboard/score", "score=70", bob.token);
    // Alice and carol both reach 50, and this second decides the tie: the earlier score ranks
    // higher. Alice's later 10 does not replace her 50.
    now_ += 1s;
    Post("/leaderboard/score", "score=50", carol.token);
    Post("/leaderboard/score", "score=10", alice.token);
    // A score must be a number from 0 to 2147483647; the third entry is one past that, and the
    // last lacks the field.
    for (const char* bad : {"score=-1", "score=abc", "score=2147483648", "points=1"}) {
        EXPECT_EQ(Post("/leaderboard/score", bad, alice.token).status, 400) << bad;
    }

    // The count cuts the list to two rows, yet the caller's own row is still given under `player`,
    // although carol is third.
    EXPECT_EQ(Get("/leaderboard/top?count=2", carol.token).body,
              R"({"top":[{"rank":1,"name":"bob","score":70},{"rank":2,"name":"alice","score":50}],)"
              R"("player":{"rank":3,"name":"carol","score":50}})");
    EXPECT_EQ(Get("/leaderboard/top?count=0", carol.token).status, 400);
    const auto dave = SignUp("dave");
    // Dave has no score, so there is no row to give and `player` is null.
    EXPECT_EQ(nlohmann::json::parse(Get("/leaderboard/top", dave.token).body)["player"], nullptr);
}

TEST_F(HandlerTest, NothingSecretReachesTheLog) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it must be taken out again before the
    // test ends; a later log line would otherwise write to a dead object.
    Log::SetSink([&](const std::string& line) { lines.push_back(line); });
    const auto alice = SignUp("alice");
    SignInAs("alice", "my-secret-guess");
    // The unusual number of diamonds serves as a marker: if any part of the uploaded document were
    // logged with it, the search below would find it.
    Post(kScript, Upload("SetUserData", alice.userID, Account(31337)), alice.token);
    Get(GetUserData(alice.userID), alice.token);
    Log::SetSink(nullptr);

    // Without this check an empty log would pass the loop below without testing anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr(alice.token)));
        EXPECT_THAT(line, Not(HasSubstr("password-of-alice")));
        EXPECT_THAT(line, Not(HasSubstr("my-secret-guess")));
        EXPECT_THAT(line, Not(HasSubstr("31337")));
    }
}

}  // namespace
}  // namespace tv::server
