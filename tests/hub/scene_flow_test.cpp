/*
 * Follows the changes between the boot, title and map scenes and the sliding doors that cover
 * them. A closing gate covers the old scene while the next is loaded, and the map then makes a
 * gate of its own that opens and removes itself. The tests count live gates and pin the moments of
 * change between two short runs, so changing a door's timing means changing these numbers. The
 * last test covers what the title shows for each kind of login, its chest timers and the back key.
 */
#include "hub/dialog_loading.hpp"
#include "hub/scene_menu.hpp"
#include "hub/scene_widget.hpp"
#include "hub_run.hpp"
#include "utils/toast.hpp"

namespace tv {
namespace {

using SceneFlowTest = HubRun;

// A gate lives exactly as long as its transition, so the number of gates tells how many changes
// are running.
int Transitions() {
    return static_cast<int>(FindAll<Dialog_Loading>().size());
}

TEST_F(SceneFlowTest, TheGateShutsOnTheTitleAfterTheBootAndOpensOnTheMap) {
    world_.LoadSceneNow("loadingFirst");
    // Together the two runs put the end of the boot between 2.7 and 2.8 seconds.
    Run(2.7f);
    EXPECT_EQ(world_.SceneName(), "loadingFirst");
    Run(0.1f);
    ASSERT_EQ(world_.SceneName(), "menu");
    EXPECT_EQ(Transitions(), 0) << "the title shows at once";
    EXPECT_EQ(SoundManager::instance()->currentMusic->identifier, "menu");

    // The login panel is up for a player who has not signed in, so it is closed before start is
    // tapped.
    TapNamed("close");
    TapNamed("start");
    EXPECT_EQ(Transitions(), 1);
    // Into the closing doors: the shade takes the second tap, so no second change starts.
    Tap(ScreenPointOf("start"));
    EXPECT_EQ(Transitions(), 1);
    ASSERT_TRUE(RunUntilScene("map", 3.f));

    // The map opens its own gate and removes it once the doors are open.
    EXPECT_EQ(Transitions(), 1);
    EXPECT_EQ(SoundManager::instance()->currentMusic->identifier, "map");
    // The opening ends between 1.7 and 1.9 seconds after the map appears.
    Run(1.7f);
    EXPECT_EQ(Transitions(), 1);
    Run(0.2f);
    EXPECT_EQ(Transitions(), 0);
    EXPECT_TRUE(SceneWidget::Instance);
}

TEST_F(SceneFlowTest, DoorsCoverScreensOfEveryShape) {
    const struct {
        Vec2 screen;
        float scale;
    } cases[] = {{{960.f, 640.f}, 1.f}, {{1920.f, 1080.f}, 1.185f}, {{1024.f, 768.f}, 1.f}};
    // The doors are drawn for a 3:2 screen and only ever widened. 1920 by 1080 is 1.778 wide for
    // its height, and 1.778 / 1.5 gives 1.185; 1024 by 768 is narrower than 3:2 and stays at 1.
    // The right door is the left one mirrored, hence the minus sign.
    for (const auto& c : cases) {
        world_.Use<Screen>().size = c.screen;
        const Ref<Dialog_Loading> doors = Dialog_Loading::Make();
        EXPECT_NEAR(doors->doorLeft->object().localScale.x, c.scale, 0.001f) << c.screen.x;
        EXPECT_NEAR(doors->doorRight->object().localScale.x, -c.scale, 0.001f) << c.screen.x;
        doors->object().Destroy();
        Step();
    }
}

TEST_F(SceneFlowTest, AMissingSceneOpensTheDoorsAgainAndSaysSo) {
    GoToMap();
    const Ref<Dialog_Loading> doors = Dialog_Loading::Make();
    // The argument 1 prepares for closing, with the logo shrunk to nothing; 0, used in the next
    // test, prepares for opening.
    doors->PrepareLoad(1);
    EXPECT_EQ(doors->_logo->localScale, Vec2{0.f});
    doors->DoLoadIn("nowhere");
    // Long enough for the doors to have closed, so the map is still current because the load
    // failed and not because it has yet to start. The second run covers the doors' way back.
    Run(2.8f);
    EXPECT_EQ(world_.SceneName(), "map");
    Run(2.f);
    EXPECT_EQ(Transitions(), 0);
    EXPECT_EQ(FindAll<Toast>().size(), 1u);
}

TEST_F(SceneFlowTest, TheGateOpensWhenAskedByName) {
    GoToMap();
    // The Ref does not keep the gate alive: it turns false once the object has destroyed itself,
    // which is what the last check reads.
    const Ref<Object> gate(&Dialog_Loading::Make()->object());
    EXPECT_TRUE(gate->Send("PrepareLoad", 0));
    EXPECT_TRUE(gate->Send("DoLoadOut"));
    Run(1.7f);
    EXPECT_TRUE(gate);
    Run(0.1f);
    EXPECT_FALSE(gate);
}

TEST_F(SceneFlowTest, TheDoorsStillCloseWhileTheGameIsPaused) {
    GoToMap();
    // At scale zero game time stands still, so this passes only if the doors run on real time.
    Time::SetScale(0.f);
    Dialog_Loading::Make()->DoLoadIn("menu");
    EXPECT_TRUE(RunUntilScene("menu", 2.8f));
}

TEST_F(SceneFlowTest, TheTitleOffersTheLoginToWhoeverHasNotSignedIn) {
    world_.LoadSceneNow("loadingFirst");
    ASSERT_TRUE(RunUntilScene("menu"));
    const struct {
        int kind;
        const char* user;
        bool panel, button;
    } cases[] = {
        {SocialLoginController::kNone, "", true, true},
        {SocialLoginController::kGuest, "", true, true},
        {SocialLoginController::kGuest, "u-7", false, true},
        {SocialLoginController::kSignInButton, "u-7", false, false},
        {SocialLoginController::kNewAccountButton, "u-7", false, false},
    };
    // The kind and user are set before the menu is loaded again, because the new scene decides
    // from them what to show. A guest with a user loses the panel but keeps the button, and can
    // still sign in properly.
    for (const auto& c : cases) {
        SocialLoginController::SetLoginKind(c.kind);
        SocialLoginController::_myFile = c.user;
        world_.LoadScene("menu");
        Step();
        const Ref<SceneMenu> menu = Find<SceneMenu>();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->_loginDialog->IsActiveSelf(), c.panel) << c.kind << " " << c.user;
        EXPECT_EQ(menu->_loginButton->IsActiveSelf(), c.button) << c.kind << " " << c.user;
    }
    // The chests' first timers are written once and kept.
    SaveStore& store = world_.Use<SaveStore>();
    const std::string first = store.Plain().GetString(SceneMenu::kSilverChestClaim);
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(store.Plain().GetString(SceneMenu::kGoldChestClaim).empty());
    // With the clock five hours on, a timer written anew would differ from the first one.
    world_.Use<Device>().clock.Advance(std::chrono::hours(5));
    world_.LoadScene("menu");
    Step();
    EXPECT_EQ(store.Plain().GetString(SceneMenu::kSilverChestClaim), first);

    // The back key closes the panel, as its close button does.
    SocialLoginController::SetLoginKind(SocialLoginController::kNone);
    world_.LoadScene("menu");
    Step();
    const Ref<SceneMenu> menu = Find<SceneMenu>();
    ASSERT_TRUE(menu->_loginDialog->IsActiveSelf());
    world_.Use<Input>().QueueKey(Key::Back);
    Step(2);
    EXPECT_FALSE(menu->_loginDialog->IsActiveSelf());
    EXPECT_TRUE(menu->_loginButton->IsActiveSelf());
}

}  // namespace
}  // namespace tv
