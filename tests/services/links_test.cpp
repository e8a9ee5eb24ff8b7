#include "services/links.hpp"

#include "platform/app/settings.hpp"
#include "platform/device/device.hpp"
#include "services/native_dialog_manager.hpp"
#include "services_test.hpp"

namespace tv {
namespace {

struct Rater final : Component {
    int rated = 0;
    void Rated() { ++rated; }
};

class LinksTest : public ServicesTest {
protected:
    LinksTest() {
        auto machine = std::make_shared<Device>();
        machine->browser = [this](const std::string& url) {
            opened_.push_back(url);
            return true;
        };
        world_.Provide(machine);
        MakeServices();
        // The default initializers of the members have run before this body starts, so rater_
        // already exists here.
        RatePrompt::UserAttemptedToRate().Add(rater_.get(), &Rater::Rated);
    }

    Ref<Object> Buttons() {
        return Make(R"(
children:
  rate: {PageLink: {page: Rating}}
  page: {PageLink: {page: Game}}
)");
    }

    std::vector<std::string> opened_;
    Ref<Rater> rater_ = NewObject("rater")->Add<Rater>();
};

TEST_F(LinksTest, WithoutAddressesTheLinksHideAndThePromptNeverShows) {
    const Ref<Object> buttons = Buttons();
    EXPECT_FALSE(buttons->Child("rate")->IsActiveSelf());
    EXPECT_FALSE(buttons->Child("page")->IsActiveSelf());
    RatePrompt::Show();
    Step();
    EXPECT_EQ(NativeDialogManager::OpenCount(), 0);
    EXPECT_FALSE(RatePrompt::OpenRatingPage());
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(rater_->rated, 0);
}

TEST_F(LinksTest, WithAnAddressThePromptOpensItThroughTheDeviceAndTellsTheGame) {
    world_.Use<Settings>().ratingPage = "https://tarkvale.example.org/rate";
    const Ref<Object> buttons = Buttons();
    EXPECT_TRUE(buttons->Child("rate")->IsActiveSelf());
    EXPECT_FALSE(buttons->Child("page")->IsActiveSelf());

    RatePrompt::Show();
    Step();
    TapIn<AlertBox>("panel/buttons/no");  // not now
    EXPECT_TRUE(opened_.empty());
    RatePrompt::Show();
    Step();
    TapIn<AlertBox>("panel/buttons/yes");
    EXPECT_THAT(opened_, testing::ElementsAre("https://tarkvale.example.org/rate"));
    // The prompt was shown twice, but only the Yes counts as an attempt to rate.
    EXPECT_EQ(rater_->rated, 1);

    // An address that is not a web page never reaches the browser.
    world_.Use<Settings>().gamePage = "file:///etc/passwd";
    // The link was hidden because it had no address when it was made. It is shown and opened by
    // hand to get past the hiding and reach the check of the address itself; the count stays at 1
    // from the rating page.
    buttons->Child("page")->SetActive(true);
    buttons->Child("page")->Get<PageLink>()->Open();
    EXPECT_EQ(opened_.size(), 1u);
}

}  // namespace
}  // namespace tv
