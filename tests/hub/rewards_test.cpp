/*
 * Checks what the map hands out and sells: gifts for VIP levels and the card, the daily reset,
 * shop rows, reward pop-ups and the advert gift. A scripted server stands in for the time service,
 * and the map's visit asks it for the day that decides which gifts are due. Tests set the player's
 * state in `GameStatic`, reload the map, then compare the pop-up texts with the balances and dates
 * left behind. Whether a reload counts as a new run depends on the online clock being cleared
 * first.
 */
#include <optional>

#include "hub/dialog_shop.hpp"
#include "hub/dialog_view.hpp"
#include "hub/scene_widget.hpp"
#include "hub/vip_rules.hpp"
#include "hub_run.hpp"
#include "platform/ui/text.hpp"
#include "services/native_dialog_manager.hpp"
#include "state/data_manager.hpp"
#include "state/save_forms.hpp"
#include "support/scripted_server.hpp"

namespace tv {
namespace {

using namespace std::chrono;
using GameStruct::CardRerward;

// The day of the month matters too: `DayRevavi` holds 14 once this day has been checked.
constexpr sys_days kToday = 2027y / March / 14;

std::string TimeReply(sys_days day) {
    return R"({"time_zone": {"current_time": ")" + SaveForms::DateText(day) + R"(T10:00:00+00:00", "code": "UTC"}})";
}

/// The map over a time service that answers `reply`, or the day `kToday`.
class RewardsTest : public HubRun {
protected:
    // The server has to be in place before the map opens, because the visit itself asks for the
    // time. The handler reads `reply` at each request, so a test can change the answer later
    // without installing anything again.
    void SetUp() override {
        server = &ScriptedServer::Install(world_);
        server->answer = [this](const HttpRequest& request) {
            return request.url == "/time" ? reply : HttpReply{.error = "HTTP 404", .status = 404};
        };
        GoToMap();
    }
    /// The map again, as the first visit of a new run.
    void VisitAsNewRun() {
        // Clearing the clock is what makes this a new run; with the time already known, a reload
        // does not ask for it again.
        world_.Use<OnlineClock>() = {};
        world_.LoadScene("map");
        // The current scene may already be called `map`, in which case `RunUntilScene` returns
        // without stepping. This frame gives the requested load its turn first.
        Step();
        ASSERT_TRUE(RunUntilScene("map"));
        Run(2.f);
    }
    /// What the reward pop-ups say, the first made first.
    std::vector<std::string> Told() {
        // Pop-ups from an earlier visit do not survive the reload of the map, so after a visit
        // this holds that visit's pop-ups alone.
        std::vector<std::string> told;
        for (const Ref<Dialog_View>& view : FindAll<Dialog_View>()) {
            told.push_back(view->object().Child("root/told/reward_line")->Get<Text>()->text);
        }
        return told;
    }

    ScriptedServer* server = nullptr;
    HttpReply reply = Ok(TimeReply(kToday));
};

TEST(VipRulesTest, TheCardCountsCalendarDaysAndNeverBackwards) {
    struct Case {
        sys_days lastGrant;
        int counted;
    };
    // A grant dated 11 March counts 3 days on the 14th. A date in the future counts 0 instead of a
    // negative number, and the minimum date, which marks a card never dated, counts 1 instead of
    // the whole span since then.
    for (const auto& [lastGrant, counted] : {Case{kToday - days{3}, 3}, Case{kToday - days{1}, 1}, Case{kToday, 0},
                                             Case{kToday + days{2}, 0}, Case{kMinimumDate, 1}}) {
        EXPECT_EQ(VipRules::DaysSinceGrant(kToday, lastGrant), counted) << SaveForms::DateText(lastGrant);
    }
}

TEST(VipRulesTest, TheLevelFollowsTheStars) {
    // Pairs sit on both sides of a threshold: 19 stars are still level 0 and 20 reach level 1, and
    // likewise at 45, 105 and 140.
    for (const auto& [stars, level] :
         {std::pair{0, 0}, {19, 0}, {20, 1}, {44, 1}, {45, 2}, {104, 3}, {105, 4}, {139, 4}, {140, 5}, {162, 5}}) {
        EXPECT_EQ(VipRules::LevelForStars(stars), level) << stars << " stars";
    }
}

TEST_F(RewardsTest, TheCardGivesTheGiftsOfTheDaysSinceItsLastGift) {
    struct Case {
        const char* what;
        int vip, expire;
        sys_days lastGrant;
        std::vector<std::string> told;
        int expireAfter, diamonds;
    };
    // Gifts come once however many days were missed, while `vipExpire` drops by every day counted.
    // In the third case two days take it from 5 to 3, yet the card pays 300 once, and with the
    // level's 150 that makes 450. The first case has no card days left, so it gets the level's
    // gifts without the card's 300, and the count still goes down to -3.
    const std::vector<Case> cases{
        {"level 2, three days", 2, 0, kToday - days{3}, {"Diamond x50. Hero Soul x1. Skill Potion x10. "}, -3, 50},
        {"a card, yesterday", 0, 10, kToday - days{1}, {"VIP Card x300. "}, 9, 300},
        {"level 4 and a card, two days",
         4,
         5,
         kToday - days{2},
         {"VIP Card x300. Diamond x150. Hero Soul x2. Soldier Soul x40. Runes x20. "},
         3,
         450},
        {"a card never dated on this device", 0, 10, kMinimumDate, {"VIP Card x300. "}, 9, 300},
        {"a date after today", 3, 10, kToday + days{1}, {}, 10, 0},
        {"today already", 3, 10, kToday, {}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameStatic::Vip = c.vip;
        GameStatic::vipExpire = c.expire;
        GameStatic::DayVIP = c.lastGrant;
        GameStatic::SetDiamond(0);
        VisitAsNewRun();
        EXPECT_EQ(Told(), c.told);
        EXPECT_EQ(GameStatic::vipExpire, c.expireAfter);
        EXPECT_EQ(GameStatic::Diamond(), c.diamonds);
        // The grant date moves to today only when something was given; a date after today is kept,
        // not pulled back.
        EXPECT_EQ(GameStatic::DayVIP, c.told.empty() ? c.lastGrant : kToday);
    }
}

TEST_F(RewardsTest, ANewLevelGivesItsGiftsAndAWeekOfTheCardForEachLevel) {
    // Fifty stars lie past the 45 needed for level 2. Two levels give 2 x 7 = 14 card days and 2 x
    // 300 = 600 diamonds, and the 50 of level 2's own gifts bring the balance to 650.
    GameStatic::SetStar(50);
    GameStatic::SetDiamond(0);
    VisitAsNewRun();
    EXPECT_EQ(GameStatic::Vip, 2);
    EXPECT_EQ(GameStatic::vipExpire, 14);
    EXPECT_EQ(Told(), (std::vector<std::string>{"VIP Card x600. ", "Diamond x50. Hero Soul x1. Skill Potion x10. "}));
    EXPECT_EQ(GameStatic::Diamond(), 650);
    EXPECT_EQ(GameStatic::DayVIP, kToday);

    // Back from a battle the same day, with the stars unchanged, nothing comes again; the day's check is not asked
    // again in one run.
    server->got.clear();
    world_.LoadScene("map");
    Step();
    ASSERT_TRUE(RunUntilScene("map"));
    Run(2.f);
    EXPECT_THAT(server->Paths(), testing::Not(testing::Contains("GET /time")));
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(GameStatic::Diamond(), 650);
}

TEST_F(RewardsTest, ANewDayUnlocksTheThirdHeroAndClearsTheDailyQuests) {
    struct Case {
        int dayChecked;
        bool reset;
    };
    // A stored day of 0 means no check so far: it is set to 14 without a reset. The same day
    // changes nothing, and 13 differs from 14, so the reset runs.
    for (const auto& [dayChecked, reset] : {Case{0, false}, Case{14, false}, Case{13, true}}) {
        SCOPED_TRACE(dayChecked);
        GameStatic::HeroPrefs[2].m_unlock = 0;
        GameStatic::DailyAchievementPrefs[3] = {1, 1};
        GameStatic::DayRevavi = dayChecked;
        VisitAsNewRun();
        EXPECT_EQ(GameStatic::HeroPrefs[2].m_unlock, reset ? 1 : 0);
        const DailyAchievementPrefs quest = reset ? DailyAchievementPrefs{0, 0} : DailyAchievementPrefs{1, 1};
        EXPECT_EQ(GameStatic::DailyAchievementPrefs[3], quest);
        EXPECT_EQ(GameStatic::DayRevavi, 14);
    }
}

TEST_F(RewardsTest, AReplyWithoutAReadableTimeIsAFailedRequest) {
    for (const HttpReply& failed : {Refused(503), Ok(R"({"time_zone": {"current_time": "soon"}})"), Ok("{}")}) {
        SCOPED_TRACE(failed.body);
        reply = failed;
        // A level 1 gift is due since yesterday and no day has been checked. Were a failed reply
        // taken for a time, a pop-up would appear and `DayRevavi` would change.
        GameStatic::Vip = 1;
        GameStatic::DayVIP = kToday - days{1};
        GameStatic::DayRevavi = 0;
        VisitAsNewRun();
        EXPECT_FALSE(SceneWidget::isGotTime());
        EXPECT_EQ(GameStatic::DayRevavi, 0);
        EXPECT_TRUE(Told().empty());
    }
    // The next visit asks again.
    reply = Ok(TimeReply(kToday));
    // No clearing of the clock is needed this time: without a time received, the plain reload asks
    // again, and the gift still due arrives as one pop-up.
    world_.LoadScene("map");
    Step();
    ASSERT_TRUE(RunUntilScene("map"));
    Run(2.f);
    EXPECT_TRUE(SceneWidget::isGotTime());
    EXPECT_EQ(Told().size(), 1u);
}

TEST_F(RewardsTest, EachShopRowSellsTheItemItDescribes) {
    struct Row {
        const char* tells;
        std::size_t item;
        int price;
    };
    // The rows run opposite to the bag: the first row sells item 5 and the last sells item 0.
    const Row rows[] = {{"Increase 500 gold in battlefield.", 5, 30},
                        {"Attack enemies within range 6 times, cause 150 damage each attack", 4, 45},
                        {"Increase 160% attack power in 8 seconds.", 3, 60},
                        {"Frozen enemies within range in 4 seconds", 2, 60},
                        {"Increase 100% attack speed and move speed in 8 seconds", 1, 90},
                        {"Poisoning the opponent, dealing 2% health max per second.", 0, 120}};
    // One diamond short of the cheapest row, which costs 30.
    GameStatic::SetDiamond(29);
    TapNamed("shop");
    Run(1.1f);
    const Ref<Dialog_Shop> shop = SceneWidget::Instance->Dialog_Store->Get<Dialog_Shop>();
    const auto rowPart = [&](int row, const char* part) {
        return shop->object().Child("root/items/row" + std::to_string(row) + "/" + part);
    };

    // Short of diamonds, nothing is bought.
    Tap(rowPart(0, "buy")->Get<Rect>()->ScreenCenter());
    EXPECT_EQ(GameStatic::Diamond(), 29);
    EXPECT_EQ(GameStatic::ItemBagPrefs[5].m_quantity, 0);

    for (int row = 0; row < Dialog_Shop::kRows; ++row) {
        const Row& expected = rows[row];
        SCOPED_TRACE(expected.tells);
        // With exactly the price in hand, a dearer row would refuse the purchase and a cheaper one
        // would leave diamonds over, so a balance of 0 proves the price.
        GameStatic::SetDiamond(expected.price);
        const std::vector<ItemBagPrefs> before = GameStatic::ItemBagPrefs;
        Tap(rowPart(row, "buy")->Get<Rect>()->ScreenCenter());
        EXPECT_EQ(GameStatic::Diamond(), 0);
        EXPECT_EQ(rowPart(row, "about")->Get<Text>()->text, expected.tells);
        EXPECT_EQ(rowPart(row, "held")->Get<Text>()->text, "Quantity: 1");
        // Comparing the whole bag also shows that no other item's quantity moved.
        std::vector<ItemBagPrefs> after = before;
        ++after[expected.item].m_quantity;
        EXPECT_EQ(GameStatic::ItemBagPrefs, after);
    }
    // Stored at once.
    GameStatic::Reset();
    // The reset wipes the quantities in memory, so the ones found after loading must come from the
    // save.
    DataManager::Instance()->LoadGame();
    EXPECT_EQ(GameStatic::ItemBagPrefs, std::vector<ItemBagPrefs>(6, ItemBagPrefs(1)));
}

TEST_F(RewardsTest, AClosingDialogTakesNoTaps) {
    GameStatic::SetDiamond(1000);
    TapNamed("shop");
    Run(1.1f);
    const Ref<Object> shop = SceneWidget::Instance->Dialog_Store;
    // The point is taken while the shop is fully open, then tapped during its closing. With 1000
    // diamonds a purchase would succeed, so an unchanged balance means the tap was ignored.
    const Vec2 buy = shop->Child("root/items/row0/buy")->Get<Rect>()->ScreenCenter();
    TapNamed("close");
    Tap(buy);
    EXPECT_EQ(GameStatic::Diamond(), 1000);
    Run(1.1f);
    EXPECT_FALSE(shop->IsActiveSelf());

    // Nor does a reward pop-up: its button closes it once.
    const Template diamond = SceneWidget::Instance->diamond;
    const CardRerward line{0, "Diamond", diamond, 5};
    const Ref<Dialog_View> view = ShowRewards(std::vector<CardRerward>{line}, SceneWidget::Instance->canvas);
    Run(1.1f);
    const Vec2 claim = view->tfCloseButton->ScreenCenter();
    Tap(claim);
    Tap(claim);
    Run(1.1f);
    // The reference turns false because the pop-up is destroyed, whereas the shop above is merely
    // made inactive.
    EXPECT_FALSE(view);
}

TEST_F(RewardsTest, APopUpMergesEqualLinesAndLeavesOutEmptySlots) {
    const Template diamond = SceneWidget::Instance->diamond;
    const Template potion = SceneWidget::Instance->potion;
    const CardRerward five{0, "Diamond", diamond, 5};
    // Lines merge when they are equal in full, amount included. The four fives add up to 20 in the
    // place of the first, the 7 stays apart despite the same name, and the empty slot is dropped,
    // which leaves three.
    const std::vector<CardRerward> lines{five, {3, "Skill Potion", potion, 5}, five, {},
                                         five, {0, "Diamond", diamond, 7},     five};
    const Ref<Dialog_View> view = ShowRewards(lines, SceneWidget::Instance->canvas);
    EXPECT_EQ(view->parentGroup->Children().size(), 3u);
    EXPECT_EQ(Told(), std::vector<std::string>{"Diamond x20. Skill Potion x5. Diamond x7. "});

    // The list pop-up labels each icon with its own amount: twenty lines, three of them equal, give eighteen icons.
    std::vector<CardRerward> draw;
    // Amounts 1 to 17 all differ, so none of these merge; the three fives become the last icon,
    // labelled x15.
    for (int i = 0; i < 17; ++i) draw.emplace_back(1, "Map Item", SceneWidget::Instance->props[1], i + 1);
    draw.insert(draw.end(), {five, five, five});
    const Ref<Object> list = Template::Load("ui/Dialog_List_View").Instantiate(SceneWidget::Instance->canvas);
    list->Get<Dialog_List_View>()->InitReward(draw);
    const std::vector<Ref<Object>> icons = list->Child("root/icons")->Children();
    ASSERT_EQ(icons.size(), 18u);
    EXPECT_EQ(icons.back()->Children().back()->Get<Text>()->text, "x15");

    const Ref<Dialog_View> single = ShowRewards({}, SceneWidget::Instance->canvas);
    single->InitReward(CardRerward{0, "", diamond, 5});
    EXPECT_EQ(single->object().Child("root/told/reward_line")->Get<Text>()->text, "");
    // The label puts the name before the amount, so an empty name leaves the text starting with a
    // space.
    EXPECT_EQ(single->object().Child("root/told")->Children().back()->Get<Text>()->text, " x5");
}

TEST_F(RewardsTest, TheAdvertGiftPaysOnlyAnAdvertWatchedToTheEnd) {
    GameStatic::SetDiamond(0);
    Dialog_Gift::TakeAdvertResult(0);
    EXPECT_EQ(GameStatic::Diamond(), 0);
    Step();
    ASSERT_TRUE(Find<AlertBox>());
    EXPECT_EQ(Find<AlertBox>()->title->text, "Opps");
    // The first box is dismissed before the second result, so that the later `Find` meets the new
    // one.
    Find<AlertBox>()->OnClickYes();
    Step(2);
    Dialog_Gift::TakeAdvertResult(1);
    EXPECT_EQ(GameStatic::Diamond(), 20);
    // The count is 1 after two results, so the advert that was not finished was not counted.
    EXPECT_EQ(GameStatic::TrackingDailyVideoWatched, 1);
    Step();
    EXPECT_EQ(Find<AlertBox>()->title->text, "Congratulations");
}

}  // namespace
}  // namespace tv
