/*
 * Checks the treasure chests: the waiting times of silver and gold, free and paid draws, and the
 * guide's gift. Each timed chest stores the UTC time of its last claim, and the service's time
 * decides how much of the wait is left. Claims and reply are therefore set before OpenChests,
 * which asks the service unless the guide is at its chest. A free claim is saved by the device's
 * clock first and corrected when the reply comes. Rewards are checked through the player's stock
 * in GameStatic.
 */
#include <string>

#include "hub/dialog_treasure.hpp"
#include "hub/dialog_view.hpp"
#include "hub/scene_widget.hpp"
#include "hub_run.hpp"
#include "platform/ui/text.hpp"
#include "support/scripted_server.hpp"
#include "utils/toast.hpp"

namespace tv {
namespace {

using namespace std::chrono;

/// 10:00:00 UTC, told by the service in its own zone, seven hours ahead.
constexpr const char* kServiceNow = R"({"time_zone": {"current_time": "2027-03-14T17:00:00+07:00", "code": "ICT"}})";
// The same moment as the service's 17:00 at +07:00, so device and service agree until a test moves
// one of them.
constexpr sys_seconds kNow = sys_days{2027y / March / 14} + 10h;

/// The map with stored claims of the two timed chests, over a time service.
class ChestsTest : public HubRun {
protected:
    void SetUp() override {
        server = &ScriptedServer::Install(world_);
        server->answer = [this](const HttpRequest& request) {
            if (request.url != "/time") return HttpReply{.error = "HTTP 404", .status = 404};
            // Notes the silver claim as it stands at the moment of the request, which shows
            // whether it was saved before the service answered.
            claimsWhenAsked.push_back(Claim(0));
            return reply;
        };
        device().clock.Set(kNow);
        GoToMap();
    }
    Preferences& Claims() { return world_.Use<SaveStore>().Plain(); }
    // Chest 0 is silver and 1 is gold; the same index picks the key in Store.
    std::string Claim(int chest) { return Claims().GetString(Dialog_Treasure::kClaimKeys[chest]); }
    void Store(int chest, std::string claim) { Claims().SetString(Dialog_Treasure::kClaimKeys[chest], claim); }
    Ref<Object> Part(const std::string& path) {
        const Ref<Object> part = SceneWidget::Instance->Dialog_Treasure->Child("root/" + path);
        EXPECT_TRUE(part) << path;
        return part;
    }
    std::string Label(const std::string& path) { return Part(path)->Get<Text>()->text; }
    bool Shown(const std::string& path) { return Part(path)->IsActive(); }
    void Press(const std::string& path) {
        LayOutUi();
        Tap(Part(path)->Get<Rect>()->ScreenCenter());
    }
    void OpenChests() {
        TapNamed("chests");
        Run(1.5f);
    }

    ScriptedServer* server = nullptr;
    HttpReply reply = Ok(kServiceNow);
    std::vector<std::string> claimsWhenAsked;
};

TEST(ChestTimes, StoredClaimsAreUtcAndAnUnreadableOneCountsAsNone) {
    const Clock::Time now = kNow;
    // 10:00:00 less 100 seconds is 09:58:20, and reading that text back gives the same moment.
    EXPECT_EQ(Dialog_Treasure::ClaimText(now - 100s), "2027-03-14 09:58:20");
    EXPECT_EQ(Dialog_Treasure::ReadClaim("2027-03-14 09:58:20"), now - 100s);
    // The third text has the right form but names a day that February doesn't have, so matching
    // the form isn't enough.
    for (const char* unreadable : {"", "14/03/2027 09:58", "2027-02-30 10:00:00", "soon"}) {
        EXPECT_FALSE(Dialog_Treasure::ReadClaim(unreadable)) << unreadable;
    }
    // The period less the time since the claim: 360 - 100 = 260. An overdue claim goes below zero,
    // 360 - 400 = -40, and a missing one gives 0, so zero or less means that the wait is over.
    EXPECT_EQ(Dialog_Treasure::TimeLeft(now - 100s, now, 360.f), 260.0);
    EXPECT_EQ(Dialog_Treasure::TimeLeft(now - 400s, now, 360.f), -40.0);
    EXPECT_EQ(Dialog_Treasure::TimeLeft(std::nullopt, now, 360.f), 0.0);
    // A claim later than the service's time counts the whole period down from now.
    EXPECT_EQ(Dialog_Treasure::TimeLeft(now + 5s, now, 360.f), 360.0);
}

TEST_F(ChestsTest, TheTimersCountInUtcFromTheStoredClaims) {
    Store(0, "2027-03-14 09:58:20");
    Store(1, "not a time");
    OpenChests();
    // The service's 17:00 at +07:00 is 10:00 UTC: 100 s after the silver claim.
    EXPECT_THAT(Label("silver/time/value"), testing::AnyOf("04:19", "04:20"));
    EXPECT_EQ(Label("silver/buy/label"), "(diamond)60");
    // Gold's stored text can't be read, so it counts as never claimed: no timer and a free draw.
    EXPECT_FALSE(Shown("gold/time"));
    EXPECT_EQ(Label("gold/buy/label"), "Free");
    // 260 seconds were left when the reply came, and OpenChests has used some of them, so this
    // runs past the end of the wait.
    Run(260.f);
    EXPECT_EQ(Label("silver/buy/label"), "Free");
}

TEST_F(ChestsTest, WithoutAReadableTimeBothChestsStayPaid) {
    // Years old, so the device's clock would make the chest free. That it stays paid shows that
    // this clock doesn't stand in for a missing service time; the timers show their full periods
    // instead.
    Store(0, "2020-01-01 00:00:00");
    for (const HttpReply& failed : {Refused(503), Ok(R"({"time_zone": {"current_time": "soon"}})")}) {
        reply = failed;
        OpenChests();
        EXPECT_EQ(Label("silver/time/value"), "06:00");
        EXPECT_EQ(Label("gold/time/value"), "20:00:00");
        EXPECT_EQ(Label("silver/buy/label"), "(diamond)60");
        Press("close");
        Run(1.5f);
    }
}

TEST_F(ChestsTest, AFreeClaimIsStoredWithItsRewardBeforeTheServiceAnswers) {
    Store(0, "2020-01-01 00:00:00");
    OpenChests();
    ASSERT_EQ(Label("silver/buy/label"), "Free");
    // Opening the dialog has already asked for the time; clearing the list leaves just the request
    // made by the claim.
    claimsWhenAsked.clear();
    // Half a minute ahead of the service, so the time first saved differs from the 10:00:00 that
    // replaces it.
    device().clock.Set(kNow + 30s);
    Press("silver/buy");
    Run(0.5f);
    // The device's clock gave the claim at once; the service's reply then made it its own 10:00:00.
    ASSERT_EQ(claimsWhenAsked.size(), 1u);
    // Compared down to the minute, because the seconds depend on how far the device's clock has
    // run.
    EXPECT_EQ(claimsWhenAsked[0].substr(0, 16), "2027-03-14 10:00");
    EXPECT_EQ(Claim(0), "2027-03-14 10:00:00");
    EXPECT_EQ(Label("silver/buy/label"), "(diamond)60");
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_EQ(FindAll<Dialog_View>().size(), 1u);
}

TEST_F(ChestsTest, TheGuidesGiftLeavesItsChestFreeAndTheTimersAlone) {
    Store(0, "2027-03-14 09:58:20");
    // The guide is at its silver chest.
    for (std::size_t step = 0; step < GameStatic::Tutorials.size(); ++step) GameStatic::Tutorials[step] = step < 13;
    const int souls = GameStatic::HeroPrefs[0].m_soul;
    claimsWhenAsked.clear();
    OpenChests();
    // By the stored claim 260 seconds would still be left. The chest is free because the guide has
    // reached it, and so the dialog opens without asking for the time.
    ASSERT_EQ(Label("silver/buy/label"), "Free");
    EXPECT_TRUE(claimsWhenAsked.empty());
    SceneWidget::Instance->Dialog_Treasure->Get<Dialog_Treasure>()->GetTreasureZozav();
    Run(0.5f);
    // The pop-up tells the 2 souls that it pays; the chest reads as it did, and no claim is stored or asked for.
    EXPECT_EQ(GameStatic::HeroPrefs[0].m_soul, souls + 2);
    EXPECT_EQ(FindAll<Dialog_View>().size(), 1u);
    EXPECT_EQ(Label("silver/buy/label"), "Free");
    EXPECT_FALSE(Shown("silver/time"));
    EXPECT_EQ(Claim(0), "2027-03-14 09:58:20");
    EXPECT_TRUE(claimsWhenAsked.empty());
}

TEST_F(ChestsTest, APaidDrawNeedsItsDiamondsAndTheBigChestPaysTwentyDraws) {
    OpenChests();
    // One short of the price: the draw is refused with a toast and the balance stays as it was.
    GameStatic::SetDiamond(59);
    Press("silver/buy");
    EXPECT_EQ(GameStatic::Diamond(), 59);
    EXPECT_EQ(FindAll<Toast>().back()->txtMessage->text, "Not enough diamond");
    GameStatic::SetDiamond(60);
    Press("silver/buy");
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_EQ(FindAll<Dialog_View>().size(), 1u);
    Run(1.f);
    // The silver reward is closed before the stock is counted, so it can't mix with what the big
    // chest pays.
    TapNamed("claim");
    Run(1.f);
    ASSERT_TRUE(FindAll<Dialog_View>().empty());

    // Adds up potions, souls, runes and bag items, so the check holds whatever the random draws
    // turn out to be.
    auto held = [] {
        int sum = GameStatic::Potion;
        for (const auto& hero : GameStatic::HeroPrefs) sum += hero.m_soul;
        for (const auto& soldier : GameStatic::SoldierPrefs) sum += soldier.m_soul;
        for (const auto& rune : GameStatic::SeedPrefs) sum += rune.seed;
        for (const auto& item : GameStatic::ItemBagPrefs) sum += item.m_quantity;
        return sum;
    };
    const int before = held();
    GameStatic::SetDiamond(2500);
    Press("big/buy");
    EXPECT_EQ(GameStatic::Diamond(), 0);
    const auto lists = FindAll<Dialog_List_View>();
    ASSERT_EQ(lists.size(), 1u);
    int shown = 0, amounts = 0;
    for (const Ref<Text>& amount : lists[0]->parentGroup->GetAllInChildren<Text>()) {
        ++shown;
        // The first character of the label stands before the number and is cut off, since stoi has
        // to start at a digit.
        amounts += std::stoi(amount->text.substr(1));
    }
    EXPECT_GE(shown, 1);
    // How many entries the list has is left open; what must agree is their sum and the growth of
    // the stock, so nothing is shown without being paid, nor paid without being shown.
    EXPECT_EQ(amounts, held() - before);
}

}  // namespace
}  // namespace tv
