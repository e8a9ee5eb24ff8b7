/*
 * Provides what the server tests share: a sample account as JSON and a fixture that sends requests
 * straight to a handler. The fixture wraps sign-in and the authorization header, so a test only
 * passes the token it got from `SignUp`.
 */
#pragma once

#include <chrono>
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "server/handler.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"
#include "support/temp_folder.hpp"

namespace tv::server {

/// A whole account as the game uploads it, told apart by its diamonds.
inline nlohmann::ordered_json AccountJson(int diamond) {
    UserSaveData account;
    account.Diamond = diamond;
    account.Star = 3;
    // The lists hold real records, so comparisons cover nested fields too, and tests can edit an
    // element such as the first stage.
    account.StagePrefs = {{0, 1, 3, 0}, {1, 1, 0, 3}};
    account.HeroPrefs = {{EnumID::PlayerID::ID_90001, 1, 4, 2, 10}};
    account.SoldierPrefs = {{51001, "", 1, 1, 2, 0}};
    account.SkillPrefs = {{1, 2, 1}};
    account.ItemBagPrefs = {ItemBagPrefs(3)};
    account.Tutorials = {1, 1, 0};
    return ToJson(account);
}

// Ordered JSON keeps its member order when written, so tests can compare whole replies with this
// text.
inline std::string Account(int diamond) {
    return AccountJson(diamond).dump();
}

/// A handler over a fresh file, with cheap password hashes and a clock that the test moves.
class HandlerTest : public testing::Test {
protected:
    struct SignedIn {
        std::string userID, token;
    };

    Response Get(const std::string& target, const std::string& token = "") {
        return handler_.Handle({.method = "GET", .target = target, .authorization = Bearer(token)});
    }
    Response Post(const std::string& target, const std::string& body, const std::string& token = "") {
        return handler_.Handle({.method = "POST", .target = target, .authorization = Bearer(token), .body = body});
    }
    Response SignInAs(const std::string& name, const std::string& password) {
        // Name and password go into the body unencoded, so callers must pass text that needs no
        // escaping in a form.
        return Post("/auth/sign-in", "name=" + name + "&password=" + password);
    }
    SignedIn SignUp(const std::string& name) {
        const Response response = SignInAs(name, "password-of-" + name);
        EXPECT_EQ(response.status, 200) << response.body;
        const auto reply = nlohmann::json::parse(response.body);
        return {reply.at("userID"), reply.at("token")};
    }

    TempFolder folder_;
    std::chrono::system_clock::time_point now_ =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{9} + std::chrono::minutes{30};
    // The handler asks for the time through this object, so a change to `now_` takes effect at its
    // next request. `now_` is declared earlier and is thus set before the handler is built.
    Handler handler_{{.database = folder_ / "server.sqlite3", .passwordCost = PasswordCost::Least(), .now = [this] {
                          return now_;
                      }}};

private:
    // An empty token gives an empty header and not a bare scheme, which is how tests send a
    // request without signing in.
    static std::string Bearer(const std::string& token) { return token.empty() ? "" : "Bearer " + token; }
};

}  // namespace tv::server
