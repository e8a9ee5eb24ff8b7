/*
 * Checks the daily login calendar: what each day pays, when a claim is allowed and how the count
 * of days moves on. A scripted service tells the online date while the device's clock is set
 * separately, so a test can move one without the other. The reply has to be set before Open, since
 * the dialog asks for the date as it opens; Claim then presses the button, and the saved entries
 * are read from the plain preferences. The last test leaves the dialog aside and passes device
 * times straight to the reset of the daily counters.
 */
#include <string>

#include "hub/badges.hpp"
#include "hub/dialog_daily_login.hpp"
#include "hub/scene_widget.hpp"
#include "hub_run.hpp"
#include "platform/storage/array_entries.hpp"
#include "platform/storage/xxtea.hpp"
#include "platform/ui/text.hpp"
#include "support/scripted_server.hpp"

namespace tv {
namespace {

using namespace std::chrono;

// The time goes into the reply unchecked, so a test can also send a date that the calendar can't
// read.
HttpReply ServiceAt(const std::string& time) {
    return Ok(R"({"time_zone": {"current_time": ")" + time + R"(", "code": "UTC"}})");
}

TEST(CalendarAwards, EachDayPaysByTheVipLevel) {
    using Gift = Dialog_DailyLogin::Gift;
    struct Case {
        int day, vip;
        Gift gift;
        int amount;
    };
    // Pairs of cases sit on both sides of a change. Day 21 goes from 100 to 200 diamonds between
    // levels 4 and 5, and day 3 changes its gift as well, from 30 diamonds to 60 potions at level
    // 1.
    for (const Case& c :
         {Case{1, 0, Gift::Diamonds, 20}, Case{1, 1, Gift::Diamonds, 40}, Case{3, 0, Gift::Diamonds, 30},
          Case{3, 1, Gift::Potions, 60}, Case{21, 4, Gift::Diamonds, 100}, Case{21, 5, Gift::Diamonds, 200},
          Case{24, 5, Gift::Runes, 90}, Case{30, 5, Gift::Diamonds, 600}}) {
        const auto award = Dialog_DailyLogin::AwardOf(c.day, c.vip);
        ASSERT_TRUE(award) << c.day;
        EXPECT_EQ(award->gift, c.gift) << c.day << " at VIP " << c.vip;
        EXPECT_EQ(award->amount, c.amount) << c.day << " at VIP " << c.vip;
    }
    // The index counts from 0, so 2 means the third hero.
    EXPECT_EQ(Dialog_DailyLogin::AwardOf(2, 5)->which, 2) << "the third hero's souls";
    // The cycle runs from day 1 to day 30; the days just outside either end have no award.
    EXPECT_FALSE(Dialog_DailyLogin::AwardOf(0, 0));
    EXPECT_FALSE(Dialog_DailyLogin::AwardOf(31, 0));
}

/// The map over a scripted time service, the calendar opened by its button.
class CalendarTest : public HubRun {
protected:
    void SetUp() override {
        server = &ScriptedServer::Install(world_);
        // The handler looks up the current reply at each request, so assigning to it is enough to
        // change the next answer.
        server->answer = [this](const HttpRequest& request) { return request.url == "/time" ? reply : Refused(404); };
        // Set before the map starts, because the map's first start writes the device's time as the
        // start of the daily counters.
        device().clock.Set(sys_days{2027y / March / 14} + 10h);
        GoToMap();
    }
    Preferences& Entries() { return world_.Use<SaveStore>().Plain(); }
    Ref<Dialog_DailyLogin> Calendar() { return SceneWidget::Instance->Dialog_DailyLogin->Get<Dialog_DailyLogin>(); }
    void Press(const Ref<Object>& under, const std::string& path) {
        const Ref<Object> part = under ? under->Child(path) : Ref<Object>{};
        // A missing dialog or part is reported by its path and ends Press before anything is
        // dereferenced.
        ASSERT_TRUE(part) << path;
        LayOutUi();
        Tap(part->Get<Rect>()->ScreenCenter());
    }
    void Open() {
        Press(FindNamed("hud"), "left/daily/face");
        Run(1.5f);
    }
    /// Claims, and closes the reward pop-up of a claim that paid.
    void Claim() {
        Press(SceneWidget::Instance->Dialog_DailyLogin, "root/getGift");
        Run(1.5f);
        // A refused claim opens no pop-up and ends here, so tests can also call Claim where
        // nothing may be paid.
        if (const Ref<Object> popUp = FindNamed("Dialog_View")) {
            Press(popUp, "root/claim");
            Run(1.2f);
        }
    }
    std::string Flags() {
        // The flags are stored under a hidden form of their name, while the count and the date use
        // plain keys. Each flag becomes one digit, so a first claim reads as 1 followed by zeros;
        // a missing array gives an empty text.
        const auto flags = FindIntArray(Entries(), world_.Use<Obscuring>().Hide("DailyLogin"));
        std::string text;
        for (int flag : flags.value_or(std::vector<int>{})) text += std::to_string(flag);
        return text;
    }

    ScriptedServer* server = nullptr;
    HttpReply reply = ServiceAt("2027-03-14T10:00:00Z");
};

TEST_F(CalendarTest, AClaimPaysOncePerOnlineDateAndIsSavedWithItsReward) {
    Open();
    ASSERT_TRUE(Calendar()->CanGetGift());
    Claim();
    EXPECT_EQ(GameStatic::Diamond(), 20);
    EXPECT_EQ(Entries().GetInt("DaysCount"), 1);
    EXPECT_EQ(Flags().substr(0, 3), "100");
    EXPECT_FALSE(Entries().HasChanges()) << "the claim and its diamonds reach the store together";

    // The device's clock moves on a day, the service's date does not: nothing more.
    device().clock.Set(sys_days{2027y / March / 15} + 10h);
    // Opening again asks the service anew. Its reply still says the 14th, the date stored by the
    // claim, so the device's 15th has no effect.
    Open();
    EXPECT_FALSE(Calendar()->CanGetGift());
    Claim();
    EXPECT_EQ(GameStatic::Diamond(), 20);
    EXPECT_EQ(Entries().GetString("LastLoginDateTime"), "2027-03-14");

    // Any other online date, even an earlier one, pays the next day of the cycle.
    reply = ServiceAt("2027-03-02T08:00:00+07:00");
    Open();
    Claim();
    // The second day pays a soul instead of diamonds. That it follows a claim dated twelve days
    // later shows that the cycle moves by claims, not by the distance between dates.
    EXPECT_EQ(GameStatic::getHeroPref(90003)->m_soul, 1);
    EXPECT_EQ(Entries().GetInt("DaysCount"), 2);
}

TEST_F(CalendarTest, TheOnlineDateIsTheDevicesOwnDay) {
    // Seven hours ahead of UTC: 20:00 UTC on the 14th is already the 15th on the device.
    device().clock.Set(sys_days{2027y / March / 14} + 20h, 7h);
    // The stored date equals the reply's UTC date, so a comparison in UTC would refuse the claim.
    // In local time 20:00 plus 7 hours is 03:00 on the 15th, a new day.
    Entries().SetString("LastLoginDateTime", "2027-03-14");
    reply = ServiceAt("2027-03-14T20:00:00Z");
    Open();
    ASSERT_TRUE(Calendar()->CanGetGift());
    Claim();
    EXPECT_EQ(Entries().GetString("LastLoginDateTime"), "2027-03-15");
    // Later the same local day, though UTC has turned over: nothing more.
    reply = ServiceAt("2027-03-15T10:00:00Z");
    Open();
    // 10:00 UTC is 17:00 on the device, still the 15th that was just stored.
    EXPECT_FALSE(Calendar()->CanGetGift());
}

TEST_F(CalendarTest, TheThirtiethClaimStartsTheCycleAgain) {
    // With 29 claims behind it the calendar stands before day 30. That claim pays 300, and instead
    // of reaching 30 the count goes back to 0 and the flags are cleared with it.
    Entries().SetInt("DaysCount", 29);
    SetIntArray(Entries(), world_.Use<Obscuring>().Hide("DailyLogin"), std::vector<int>(29, 1));
    Open();
    Claim();
    EXPECT_EQ(GameStatic::Diamond(), 300);
    EXPECT_EQ(Entries().GetInt("DaysCount"), 0);
    EXPECT_EQ(Flags(), std::string(30, '0'));
    // The next date pays the first day again.
    reply = ServiceAt("2027-03-15T10:00:00Z");
    Open();
    Claim();
    // The 300 from the thirtieth day plus 20 for day 1.
    EXPECT_EQ(GameStatic::Diamond(), 320);
    EXPECT_EQ(Flags().substr(0, 2), "10");
}

TEST_F(CalendarTest, ARequestOrReplyThatFailsAllowsNoClaim) {
    // Four ways to fail: a refused request, a body that isn't JSON, JSON without the time, and a
    // time in the wrong form. Each must end in the same message.
    for (const HttpReply& failed : {Refused(503), Ok("soon"), Ok("{}"), ServiceAt("14/03/2027")}) {
        reply = failed;
        Open();
        EXPECT_FALSE(Calendar()->CanGetGift()) << failed.body;
        EXPECT_TRUE(Calendar()->LoadingPanel->IsActive()) << failed.body;
        EXPECT_EQ(Calendar()->txtMessage->text,
                  "No internet connection available Or there was a problem on the server.\r\nTry again later.");
        // The message covers the days and the claim, never the way out.
        Press(SceneWidget::Instance->Dialog_DailyLogin, "root/close");
        Run(1.5f);
        EXPECT_FALSE(Calendar()->object().IsActive()) << failed.body;
    }
    EXPECT_EQ(GameStatic::Diamond(), 0);
}

TEST_F(CalendarTest, SpoiltStoredEntriesCountAsNoneAndTheRestStillLoads) {
    struct Case {
        int count;
        std::string date;
        int diamondsPaid;  ///< By the day that comes next.
    };
    // Day 5 pays 50; a count outside the cycle restarts it at day 1 (20); an unreadable date is no claim.
    for (const Case& c : {Case{4, "2027-03-14", 0}, Case{4, "Sunday, 14 March 2027", 50}, Case{42, "", 20},
                          Case{-3, "2027-03-13", 20}}) {
        // The cases share one world, so the balance and both entries are written afresh each time.
        // The first case pays nothing because its stored date is the service's own.
        GameStatic::SetDiamond(0);
        Entries().SetInt("DaysCount", c.count);
        Entries().SetString("LastLoginDateTime", c.date);
        Open();
        Claim();
        EXPECT_EQ(GameStatic::Diamond(), c.diamondsPaid) << c.count << " " << c.date;
    }
}

TEST_F(CalendarTest, TheDailyCountersResetAfterADayOfDeviceTime) {
    const sys_seconds start = sys_days{2027y / March / 14} + 10h;
    // The last digit of the seconds is left open, as the clock may have moved while the map was
    // starting.
    EXPECT_THAT(Entries().GetString(NotiOfAchievement::kResetKey), testing::StartsWith("2027-03-14T10:00:0"))
        << "the map's first start writes its time";
    // A round time replaces the one just written, so the limit of a day can be tested to the
    // second.
    Entries().SetString(NotiOfAchievement::kResetKey, "2027-03-14T10:00:00Z");
    const auto counters = [] {
        return std::vector{GameStatic::TrackingDailySoldierCalled, GameStatic::TrackingDailyUsedItemMap,
                           GameStatic::TrackingDailyUsedSkillMap, GameStatic::TrackingDailyVideoWatched,
                           GameStatic::TrackingDailyWined};
    };
    const auto raise = [] {
        GameStatic::TrackingDailySoldierCalled = GameStatic::TrackingDailyUsedItemMap = 3;
        GameStatic::TrackingDailyUsedSkillMap = GameStatic::TrackingDailyVideoWatched = 3;
        GameStatic::TrackingDailyWined = 3;
    };
    raise();
    EXPECT_FALSE(NotiOfAchievement::ResetDailyCounters(start + 23h));
    EXPECT_FALSE(NotiOfAchievement::ResetDailyCounters(start - 48h)) << "a clock set back";
    // Exactly 24 hours are enough where 23 were not, and the time of this reset becomes the new
    // start.
    EXPECT_TRUE(NotiOfAchievement::ResetDailyCounters(start + 24h));
    EXPECT_THAT(counters(), testing::Each(0));
    EXPECT_EQ(Entries().GetString(NotiOfAchievement::kResetKey), "2027-03-15T10:00:00Z");

    // An unreadable time counts as none: it is written anew, and nothing is zeroed until a day after that.
    raise();
    Entries().SetString(NotiOfAchievement::kResetKey, "yesterday");
    EXPECT_FALSE(NotiOfAchievement::ResetDailyCounters(start + 72h));
    // 72 hours after 10:00 on the 14th is 10:00 on the 17th. The counters keep their 3 although
    // the real last reset lies long past.
    EXPECT_EQ(Entries().GetString(NotiOfAchievement::kResetKey), "2027-03-17T10:00:00Z");
    EXPECT_THAT(counters(), testing::Each(3));
}

}  // namespace
}  // namespace tv
