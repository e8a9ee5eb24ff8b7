/*
 * Opens alerts through the dialog manager's static calls, taps them by position or by path, and
 * checks who heard the taps. The fixture puts a button across the whole screen beneath the alerts,
 * and one listener counts both that button's clicks and the confirmations. A tap that leaks
 * through an alert therefore shows up as a count. Alerts are looked up and tapped after a step of
 * the world.
 */
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "services/native_dialog_manager.hpp"
#include "services_test.hpp"

namespace tv {
namespace {

/// Counts what its callbacks hear.
struct Listener final : Component {
    int yes = 0, under = 0;
    void Under() { ++under; }
};

class AlertsTest : public ServicesTest {
protected:
    AlertsTest() {
        MakeServices();
        // A button of the screen below, right where the alert's buttons come.
        under_ = MakeUi(R"(
Canvas: {}
children:
  wide:
    Rect: {anchorMin: 0, anchorMax: 1, size: 0}
    Image: {}
    Button: {}
)");
        listener_ = under_->Add<Listener>();
        under_->Child("wide")->Get<Button>()->clicked.Add(listener_.get(), &Listener::Under);
    }

    // Takes the texts in the order the object tree gives them: title, message, then the button
    // labels from left to right. It reads whichever box Find returns, so call it with a single
    // alert open.
    std::vector<std::string> Shown() {
        std::vector<std::string> labels;
        for (const Ref<Text>& text : Find<AlertBox>()->object().GetAllInChildren<Text>()) {
            EXPECT_TRUE(text->Fits()) << text->object().Path() << ": " << text->text;
            labels.push_back(text->text);
        }
        return labels;
    }

    Ref<Object> under_;
    Ref<Listener> listener_;
};

TEST_F(AlertsTest, AMessageHasOneButtonThatOnlyClosesItAndTapsNeverReachTheScreenBelow) {
    NativeDialogManager::ShowMessageDialog("Login Failed", "Please check your connection and try again!");
    Step();
    EXPECT_THAT(Shown(), testing::ElementsAre("Login Failed", "Please check your connection and try again!", "OK"));
    Tap({30.f, 30.f});  // on the shade
    Tap(AtIn<AlertBox>("panel"));
    EXPECT_EQ(NativeDialogManager::OpenCount(), 1);
    TapIn<AlertBox>("panel/buttons/yes");
    EXPECT_EQ(NativeDialogManager::OpenCount(), 0);
    EXPECT_EQ(listener_->under, 0);
    // The same point as the first tap, now with no alert open. The count going from 0 to 1 shows
    // that the button does lie there, so the zero above came from the shade.
    Tap({30.f, 30.f});
    EXPECT_EQ(listener_->under, 1);
}

TEST_F(AlertsTest, AConfirmationCallsBackOnYesOnlyAndWhileItsOwnerLives) {
    const auto confirm = [&](Entity* owner) {
        NativeDialogManager::ShowConfirmDialog("Leave?", "The battle will be lost.", owner, [&] { ++listener_->yes; });
        Step();
    };
    confirm(listener_.get());
    EXPECT_THAT(Shown(), testing::ElementsAre("Leave?", "The battle will be lost.", "No", "Yes"));
    TapIn<AlertBox>("panel/buttons/no");
    EXPECT_EQ(listener_->yes, 0);

    confirm(listener_.get());
    TapIn<AlertBox>("panel/buttons/yes");
    EXPECT_EQ(listener_->yes, 1);

    confirm(nullptr);  // no one to call: Yes only closes
    TapIn<AlertBox>("panel/buttons/yes");
    EXPECT_EQ(listener_->yes, 1);
    EXPECT_EQ(NativeDialogManager::OpenCount(), 0);
    EXPECT_EQ(listener_->under, 0);
}

TEST_F(AlertsTest, ALaterAlertStandsOnTopAndTakesTheTapFirst) {
    // The two callbacks add different amounts, so the sum tells which ran: 1 after the first tap
    // means the later alert took it, 10 would mean the earlier one, and 11 means both ran once.
    NativeDialogManager::ShowConfirmDialog("First", "Below.", listener_.get(), [&] { listener_->yes += 10; });
    NativeDialogManager::ShowConfirmDialog("Second", "On top.", listener_.get(), [&] { listener_->yes += 1; });
    Step();
    EXPECT_EQ(NativeDialogManager::OpenCount(), 2);
    Tap(FindAll<AlertBox>().back()->object().Child("panel/buttons/yes")->Get<Rect>()->ScreenCenter());
    EXPECT_EQ(listener_->yes, 1);
    EXPECT_EQ(Find<AlertBox>()->title->text, "First");
    TapIn<AlertBox>("panel/buttons/yes");
    EXPECT_EQ(listener_->yes, 11);
}

}  // namespace
}  // namespace tv
