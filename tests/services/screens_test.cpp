// Every screen of the services, in both languages: all of each text fits its place and no two texts overlap. With
// TARKVALE_SHOTS set to a folder, each screen is also saved there as a picture, for a look by eye.

#include <cstdlib>

#include "platform/app/game.hpp"
#include "platform/locale/texts.hpp"
#include "platform/render/display.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "services/ads_controller.hpp"
#include "services/leaderboard_controller.hpp"
#include "services/native_dialog_manager.hpp"
#include "services/server_sign_in.hpp"
#include "services/social_login_panel.hpp"
#include "services_test.hpp"
#include "support/offscreen.hpp"
#include "support/scripted_server.hpp"

namespace tv {
namespace {

// The name goes into the test's name and the picture's file name. The function is a plain pointer,
// so a lambda in the table below cannot capture anything.
struct Shown {
    const char* name;
    void (*show)(World& world);
};

class ScreensTest : public ServicesTest, public testing::WithParamInterface<std::tuple<Shown, Language>> {
protected:
    // Runs once before any fixture is built, so the offscreen video is chosen before the display_
    // member opens its window.
    static void SetUpTestSuite() { UseOffscreenVideo(); }

    ScreensTest() {
        // Members are built before this body runs, so display_ is open and its pixel size known.
        SetScreen(display_.PixelSize());
        world_.Provide(std::make_shared<Launch>(Launch{.server = "https://play.tarkvale.example.org/"}));
        ScriptedServer::Install(world_).answer = [](const HttpRequest&) { return Ok(TopList()); };
        Make(R"(
tag: MainCamera
position: [0, 0, -10]
Camera: {background: "#1d2747"}
)");
        // The language is set before the services and the screens are made, so their texts are in
        // it from the start.
        texts().SetLanguage(std::get<1>(GetParam()));
        MakeServices();
    }

    /// Twenty players with names of every length, the player among them.
    static std::string TopList() {
        std::string top;
        for (int rank = 1; rank <= 20; ++rank) {
            // Rank 2 gets a long name with stacked accents and rank 3 a single letter, to try both
            // extremes of width and height in a row.
            const std::string name = rank == 2   ? "Nguyễn Thị Phương Thảo Hoàng Gia"
                                     : rank == 3 ? "W"
                                                 : fmt::format("Defender {}", rank);
            // Scores run from 2,000,000,000 down to 100,000,000, and the highest still fits a
            // signed 32-bit integer. Rank 7 gets 285,714,285, the same score as in the player
            // entry below. The comma goes before each row but the first, since JSON allows none at
            // the end.
            top += fmt::format(R"({}{{"rank": {}, "name": "{}", "score": {}}})", rank > 1 ? "," : "", rank, name,
                               2'000'000'000 / rank);
        }
        return fmt::format(R"({{"top": [{}], "player": {{"rank": 7, "name": "Defender 7", "score": 285714285}}}})",
                           top);
    }

    /// The drawn box of every live text, in screen pixels, as much of it as the scroll views above it show.
    static std::vector<std::pair<Box, const Text*>> TextBoxes() {
        std::vector<std::pair<Box, const Text*>> boxes;
        for (const Ref<Text>& text : FindAll<Text>()) {
            if (!text->IsLive() || text->text.empty()) continue;
            const Rect& rect = *text->Get<Rect>();
            // The product applies from right to left: from the text's own space to the canvas,
            // then to the screen. Boxes from different canvases can then be compared.
            Box box = (rect.Space()->CanvasToScreen() * rect.ToCanvas()).MapBox(text->Bounds());
            // Goes up through all parents, so nested scroll views each cut the box further. With a
            // view from 100 to 300, a text from 280 to 340 keeps 280 to 300, while one from 320 to
            // 340 becomes 320 to 300.
            for (Ref<Object> above = text->object().Parent(); above; above = above->Parent()) {
                if (!above->Get<ScrollView>()) continue;
                const Box view = above->Get<Rect>()->ScreenBox();
                box = {glm::max(box.min, view.min), glm::min(box.max, view.max)};
            }
            // A box whose minimum is not below its maximum lies wholly outside a view. It is
            // dropped, because rows scrolled out of sight may share a place with texts outside the
            // list.
            if (box.min.x < box.max.x && box.min.y < box.max.y) boxes.emplace_back(box, text.get());
        }
        return boxes;
    }

    Display display_{{.size = {1136.f, 640.f}, .hidden = true, .vsync = false}};
};

TEST_P(ScreensTest, TextsFitAndStayApart) {
    const auto& [screen, language] = GetParam();
    screen.show(world_);
    Step(3);
    const auto boxes = TextBoxes();
    ASSERT_FALSE(boxes.empty());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Text& text = *boxes[i].second;
        EXPECT_TRUE(text.Fits()) << text.object().Path() << ": " << text.text;
        // Starting after i checks each pair once and never a text against itself: three boxes give
        // the pairs 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].first.Overlaps(boxes[j].first))
                << text.object().Path() << " and " << boxes[j].second->object().Path();
        }
    }
    if (const char* folder = std::getenv("TARKVALE_SHOTS")) {
        const auto file = std::filesystem::path(folder) / fmt::format("{}-{}.png", screen.name, CodeOf(language));
        EXPECT_TRUE(display_.SaveFrame(file));
    }
}

void AskToSignIn(World&) {
    // Without a token the leaderboard asks for a sign-in instead of showing the list.
    web().SetToken({});
    LeaderboardController::ShowLeaderboard();
}

Ref<SocialLoginPanel> ShowLoginPanel() {
    return Template::Load("ui/login_panel").Instantiate()->Get<SocialLoginPanel>();
}

const Shown kScreens[] = {
    {"rewarded-card", [](World&) { AdsController::ShowAds(nullptr, {}); }},
    {"interstitial-card", [](World&) { AdsController::ShowAdFull(); }},
    {"message",
     [](World&) {
         NativeDialogManager::ShowMessageDialog(texts().Get("login.failed"), texts().Get("login.check-connection"));
     }},
    {"confirm",
     [](World&) {
         NativeDialogManager::ShowConfirmDialog(texts().Get("rate.title"), texts().Get("rate.message"), nullptr, {});
     }},
    {"leaderboard",
     [](World&) {
         web().SetToken("t0k3n");
         LeaderboardController::ShowLeaderboard();
     }},
    {"sign-in", AskToSignIn},
    {"login", [](World&) { ShowLoginPanel(); }},
    {"login-local",
     [](World& world) {
         // The address has to go before the panel is made, so that the panel comes up in its form
         // for a local server.
         world.Use<Launch>().server.clear();
         ShowLoginPanel();
     }},
    {"sign-in-refused",
     [](World& world) {
         AskToSignIn(world);
         // The dialog is looked up after a step, once it has been made. Its fields are then filled
         // in directly, which shows the refused state without a reply from the server.
         world.Step();
         const Ref<SignInDialog> dialog = Find<SignInDialog>();
         dialog->name->text = "Nguyễn Thị Phương Thảo";
         dialog->password->text = "wrong guess";
         dialog->password->Focus();
         dialog->problem->text = texts().Get("login.bad-form");
     }},
};

INSTANTIATE_TEST_SUITE_P(Services, ScreensTest,
                         testing::Combine(testing::ValuesIn(kScreens),
                                          testing::Values(Language::English, Language::Vietnamese)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so hyphens are removed: sign-in-refused becomes
                             // signinrefused, followed by the language code.
                             std::erase(name, '-');
                             return name + "_" + std::string(CodeOf(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace tv
