// Every screen of the services, in both languages: all of each text fits its place and no two texts overlap. With
// TARKVALE_SHOTS set to a folder, each screen is also saved there as a picture, for a look by eye.

#include <cstdlib>

#include "platform/locale/texts.hpp"
#include "platform/render/display.hpp"
#include "platform/ui/text.hpp"
#include "services/ads_controller.hpp"
#include "services/native_dialog_manager.hpp"
#include "services_test.hpp"
#include "support/offscreen.hpp"

namespace tv {
namespace {

struct Shown {
    const char* name;
    void (*show)();
};

class ScreensTest : public ServicesTest, public testing::WithParamInterface<std::tuple<Shown, Language>> {
protected:
    static void SetUpTestSuite() { UseOffscreenVideo(); }

    ScreensTest() {
        SetScreen(display_.PixelSize());
        Make(R"(
tag: MainCamera
position: [0, 0, -10]
Camera: {background: "#1d2747"}
)");
        texts().SetLanguage(std::get<1>(GetParam()));
        MakeServices();
    }

    /// The drawn box of every live text, in screen pixels.
    static std::vector<std::pair<Box, const Text*>> TextBoxes() {
        std::vector<std::pair<Box, const Text*>> boxes;
        for (const Ref<Text>& text : FindAll<Text>()) {
            if (!text->IsLive() || text->text.empty()) continue;
            const Rect& rect = *text->Get<Rect>();
            boxes.emplace_back((rect.Space()->CanvasToScreen() * rect.ToCanvas()).MapBox(text->Bounds()), text.get());
        }
        return boxes;
    }

    Display display_{{.size = {1136.f, 640.f}, .hidden = true, .vsync = false}};
};

TEST_P(ScreensTest, TextsFitAndStayApart) {
    const auto& [screen, language] = GetParam();
    screen.show();
    Step(3);
    const auto boxes = TextBoxes();
    ASSERT_FALSE(boxes.empty());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Text& text = *boxes[i].second;
        EXPECT_TRUE(text.Fits()) << text.object().Path() << ": " << text.text;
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

const Shown kScreens[] = {
    {"rewarded-card", [] { AdsController::ShowAds(nullptr, {}); }},
    {"interstitial-card", [] { AdsController::ShowAdFull(); }},
    {"message",
     [] {
         NativeDialogManager::ShowMessageDialog(texts().Get("login.failed"), texts().Get("login.check-connection"));
     }},
    {"confirm",
     [] {
         NativeDialogManager::ShowConfirmDialog(texts().Get("rate.title"), texts().Get("rate.message"), nullptr, {});
     }},
};

INSTANTIATE_TEST_SUITE_P(Services, ScreensTest,
                         testing::Combine(testing::ValuesIn(kScreens),
                                          testing::Values(Language::English, Language::Vietnamese)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             std::erase(name, '-');
                             return name + "_" + std::string(CodeOf(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace tv
