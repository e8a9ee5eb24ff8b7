/*
 * Checks the encoding of forms and the path of a request from Web through a Transport and back to
 * whoever waits for it. A fake transport keeps what was sent, and a test puts in the answers by
 * hand. They reach the handlers and routines during a later Step, so a test has to answer first
 * and then step. Web without a transport is checked on its own.
 */
#include "platform/net/web.hpp"

#include <memory>
#include <vector>

#include "platform/scene/component.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

TEST(Form, EncodesFieldsInOrderWithTheActionFirst) {
    const Form form =
        Form::Action("SetUserData").Add("userID", "AbC123-_.~").Add("DataJson", R"({"a":[1, 2]})").Add("power", -45);
    // In a body the action is a field with an empty value and keeps its equals sign, while in a
    // query it stands bare. An ordinary field without a value keeps the sign in both.
    EXPECT_EQ(form.Body(), "SetUserData=&userID=AbC123-_.~&DataJson=%7B%22a%22%3A%5B1%2C%202%5D%7D&power=-45");
    EXPECT_EQ(Form::Action("GetUserData").Add("userID", "123").Query(), "GetUserData&userID=123");
    // Text is encoded byte by byte in UTF-8, so ê becomes %C3%AA. A space becomes %20, and a real
    // plus sign %2B.
    EXPECT_EQ(Form().Add("name", "Lê & co=+").Add("empty", "").Query(), "name=L%C3%AA%20%26%20co%3D%2B&empty=");
}

/// Keeps what was sent; the test answers by hand.
class FakeTransport final : public Transport {
public:
    struct Sent {
        HttpRequest request;
        Done done;
    };

    void Send(HttpRequest request, Done done) override { sent.push_back({std::move(request), std::move(done)}); }
    void Poll() override {
        // The list is emptied before the first callback runs, so an answer added by a callback
        // waits for the next Poll and cannot disturb this loop.
        for (auto& [done, reply] : std::exchange(answers, {})) done(std::move(reply));
    }
    int Pending() const override { return static_cast<int>(sent.size()); }

    // The request stays in the list, so the index of a later one does not shift. The count given
    // by Pending does not fall either.
    void Answer(std::size_t index, HttpReply reply) { answers.emplace_back(sent[index].done, std::move(reply)); }

    std::vector<Sent> sent;
    std::vector<std::pair<Done, HttpReply>> answers;
};

class Listener : public Component {};

class WebTest : public WorldTest {
protected:
    void SetUp() override {
        auto transport = std::make_unique<FakeTransport>();
        // Taken before the transport is moved into Web, which owns it from then on. The pointer is
        // good as long as that Web lives.
        fake_ = transport.get();
        web_ = &world_.Provide(std::make_shared<Web>(std::move(transport)));
    }

    FakeTransport* fake_ = nullptr;
    Web* web_ = nullptr;
};

TEST_F(WebTest, TheTokenGoesToTheGameServerOnly) {
    web_->SetToken("secret");
    web_->Get("/Tarkvale/SaveDataUser.php", Form::Action("GetUserData").Add("userID", "123"));
    web_->Post("/auth/sign-in", Form().Add("name", "a"));
    // A full address is not the game server's, so it must go out without the token. It has a query
    // already, so the form is joined with & and not with a question mark.
    web_->Get("https://time.example.org/now?zone=UTC", Form().Add("x", "1"));
    ASSERT_EQ(fake_->sent.size(), 3u);
    EXPECT_EQ(fake_->sent[0].request.url, "/Tarkvale/SaveDataUser.php?GetUserData&userID=123");
    EXPECT_EQ(fake_->sent[0].request.token, "secret");
    EXPECT_EQ(fake_->sent[1].request.method, HttpRequest::Method::Post);
    EXPECT_EQ(fake_->sent[1].request.body, "name=a");
    EXPECT_EQ(fake_->sent[2].request.url, "https://time.example.org/now?zone=UTC&x=1");
    EXPECT_EQ(fake_->sent[2].request.token, "");
}

TEST_F(WebTest, RepliesArriveInTheFrameLoopAndDieWithTheirOwner) {
    const Ref<Object> kept = Make("{name: kept}");
    const Ref<Object> gone = Make("{name: gone}");
    kept->Add<Listener>();
    gone->Add<Listener>();
    const WebCall first = web_->Get("/time");
    const WebCall second = web_->Get("/time");
    std::vector<std::string> heard;
    first.Then(kept->Get<Listener>().get(), [&](const HttpReply& reply) { heard.push_back("kept " + reply.body); });
    second.Then(gone->Get<Listener>().get(), [&](const HttpReply&) { heard.push_back("gone"); });
    // Destroyed while its request is still under way, so the answer arrives after the listener has
    // gone.
    gone->Destroy();
    Step();

    fake_->Answer(0, {.status = 200, .body = "now"});
    fake_->Answer(1, {.error = "HTTP 500", .status = 500});
    EXPECT_FALSE(first.IsDone()) << "only the frame loop delivers";
    Step();
    EXPECT_TRUE(first.IsDone());
    // The call itself still completes and keeps its reply; just the handler of the destroyed owner
    // is dropped.
    EXPECT_EQ(second.Reply().error, "HTTP 500");
    EXPECT_THAT(heard, testing::ElementsAre("kept now"));

    bool late = false;
    first.Then(kept->Get<Listener>().get(), [&](const HttpReply&) { late = true; });
    EXPECT_TRUE(late) << "a reply already in runs at once";
}

TEST_F(WebTest, ARoutineAwaitsItsCall) {
    struct Asker : Component {
        std::string reply;
        // The call is taken by value, so the routine keeps its own copy while it is suspended
        // between frames.
        Routine Ask(WebCall call) {
            co_await Await(call);
            reply = call.Reply().body;
        }
    };
    const Ref<Object> object = Make("{name: asker}");
    Asker& asker = *object->Add<Asker>();
    asker.StartRoutine(asker.Ask(web_->Get("/time")));
    // Several frames without an answer show that the routine really waits.
    Step(3);
    EXPECT_EQ(asker.reply, "");
    fake_->Answer(0, {.status = 200, .body = "noon"});
    // Two frames leave room for the reply to be delivered in one and the routine to go on in the
    // next.
    Step(2);
    EXPECT_EQ(asker.reply, "noon");
}

TEST(Web, WithoutATransportEveryRequestFailsAsOffline) {
    Web offline;
    // The reply is there as soon as Get returns, with no frame loop to deliver it.
    EXPECT_EQ(offline.Get("/time").Reply().error, "offline");
}

}  // namespace
}  // namespace tv
