// The support skill buttons and the bag of the battle's HUD, with the test standing in for the battle camera: it
// hears the commands the buttons send and calls them back as the camera does when the field is pressed.

#include <optional>
#include <vector>

#include "battle/btn_bag.hpp"
#include "battle/btn_skill_map.hpp"
#include "hud_test.hpp"
#include "platform/ui/rect.hpp"

namespace tv {
namespace {

/// A command heard on the bus: its index, or none for a cancel.
struct Order {
    std::optional<int> index;
    EventIntAction placed;  ///< A skill's, taking its cooldown.
    EventAction used;       ///< An item's.
};

class PowersHudTest : public HudTest {
protected:
    PowersHudTest() {
        for (const EventKey& key : {EventKey(EventID::Support::SKILL), EventKey(EventID::Bag::ACTION)}) {
            EventManager::RegisterListener(key, hud_.get(), [this](const EventParam& param) {
                Order order;
                if (const int* index = param.Entry<int>("int")) order.index = *index;
                if (const auto* placed = param.Entry<EventIntAction>("action")) order.placed = *placed;
                if (const auto* used = param.Entry<EventAction>("action")) order.used = *used;
                orders.push_back(order);
            });
        }
        StartBattle();  // the bag shows from the start
    }

    Ref<BtnSkillMap> Skill(const char* name) const { return At(std::string("supports/") + name)->Get<BtnSkillMap>(); }
    Ref<BtnBag> Bag() const { return At("bag/bag-button")->Get<BtnBag>(); }
    Ref<BtnItemBag> Item(const char* name) const {
        return At(std::string("bag/bag-list/frame/") + name)->Get<BtnItemBag>();
    }
    std::string Count(const char* name) const { return Label(std::string("bag/bag-list/frame/") + name + "/count"); }
    float ListHeight() const { return At("bag/bag-list/frame")->Get<Rect>()->size.y; }
    void OpenBag() {
        Bag()->OnClickItemBag();
        Run(0.3f);
    }
    std::vector<std::optional<int>> Indices() const {
        std::vector<std::optional<int>> indices;
        for (const Order& order : orders) indices.push_back(order.index);
        return indices;
    }

    std::vector<Order> orders;
};

TEST_F(PowersHudTest, ASkillIsPickedPlacedAndCooledOrPutAwayByTheNextPick) {
    const Ref<BtnSkillMap> fire = Skill("support-fire"), heal = Skill("support-heal"), mist = Skill("support-mist");
    fire->OnClickSkill(0);
    heal->OnClickSkill(1);  // the fire rain is put away before the spring is sent
    EXPECT_FALSE(fire->isPicked);
    heal->OnClickSkill(1);  // and the spring put away by its own second tap
    EXPECT_EQ(Indices(), (std::vector<std::optional<int>>{0, std::nullopt, 1, std::nullopt}));
    EXPECT_EQ(At("supports/support-heal/rim")->Get<Image>()->sprite->path, "hud/powers#rim");

    orders.clear();
    mist->OnClickSkill(2);
    EXPECT_EQ(At("supports/support-mist/rim")->Get<Image>()->sprite->path, "hud/powers#picked");
    ASSERT_EQ(orders.size(), 1u);
    orders[0].placed(75);                                            // the field is pressed: the mist's cooldown
    EXPECT_NEAR(Fill("supports/support-mist/shade"), 0.99f, 1e-4f);  // a hundredth every 0.75 s, the first at once
    EXPECT_FALSE(mist->button->interactable);
    Run(0.76f);
    EXPECT_NEAR(Fill("supports/support-mist/shade"), 0.98f, 1e-4f);
    Run(73.f);
    EXPECT_FALSE(mist->button->interactable);
    EXPECT_TRUE(mist->isPicked);
    Run(1.5f);
    EXPECT_TRUE(mist->button->interactable);
    EXPECT_FALSE(mist->isPicked);
    EXPECT_FLOAT_EQ(Fill("supports/support-mist/shade"), 0.f);
    EXPECT_TRUE(fire->button->interactable);  // another's cooldown never blocks it

    orders.clear();
    manager_->LockMission(BtnSkillMap::kMissionNoSupport);
    for (const char* name : {"support-fire", "support-heal", "support-mist", "support-tower"})
        Skill(name)->OnClickSkill(0);
    EXPECT_TRUE(orders.empty());
}

TEST_F(PowersHudTest, TheBagOpenedAgainWhileItClosesOpensFully) {
    OpenBag();
    EXPECT_TRUE(Shows("bag/bag-list/frame/item-gold"));
    EXPECT_FLOAT_EQ(ListHeight(), 384.f);

    Bag()->OnClickItemBag();
    Run(0.1f);
    EXPECT_LT(ListHeight(), 384.f);
    EXPECT_FALSE(Shows("bag/bag-list/frame/item-gold"));
    Bag()->OnClickItemBag();
    Run(1.f);  // past the end the interrupted close would have had
    EXPECT_TRUE(Shows("bag/bag-list"));
    EXPECT_FLOAT_EQ(ListHeight(), 384.f);
    EXPECT_TRUE(Shows("bag/bag-list/frame/item-poison"));
    EXPECT_FALSE(Shows("bag/bag-button/tip"));

    Bag()->OnClickItemBag();
    Run(0.3f);
    EXPECT_FALSE(Shows("bag/bag-list"));
    EXPECT_TRUE(Shows("bag/bag-button/tip"));
    EXPECT_FLOAT_EQ(ListHeight(), 384.f);  // ready to slide open from nothing
}

TEST_F(PowersHudTest, APlacedItemIsSpentAtTheFieldsPressOrBoughtWhenNoneIsHeld) {
    GameStatic::ItemBagPrefs = std::vector<ItemBagPrefs>{ItemBagPrefs(1), ItemBagPrefs(0), ItemBagPrefs(2),
                                                         ItemBagPrefs(1), ItemBagPrefs(1), ItemBagPrefs(0)};
    GameStatic::SetDiamond(79);
    OpenBag();
    EXPECT_EQ(Count("item-freeze"), "2");
    EXPECT_FALSE(Shows("bag/bag-list/frame/item-speed/count"));
    EXPECT_TRUE(Shows("bag/bag-list/frame/item-speed/price"));

    const Ref<BtnItemBag> freeze = Item("item-freeze");
    freeze->OnClickItemBag();
    ASSERT_EQ(Indices(), (std::vector<std::optional<int>>{2}));
    orders[0].used();  // the field is pressed
    EXPECT_EQ(Count("item-freeze"), "1");
    EXPECT_FALSE(freeze->isPicked);
    EXPECT_EQ(freeze->imgFrame->sprite->path, "hud/powers#well");

    // Speed costs 30 diamonds: one is bought and picked at once, and 49 left buy no second.
    orders.clear();
    Item("item-speed")->OnClickItemBag();
    EXPECT_EQ(GameStatic::Diamond(), 49);
    EXPECT_EQ(Count("item-speed"), "1");
    EXPECT_TRUE(Item("item-speed")->isPicked);
    orders.back().used();
    EXPECT_EQ(GameStatic::ItemBagPrefs[1].m_quantity, 0);
    GameStatic::SetDiamond(29);
    orders.clear();
    Item("item-speed")->OnClickItemBag();
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(GameStatic::Diamond(), 29);

    // Wrath picked while poison is: poison is put away first. Closing the bag puts wrath away too.
    Item("item-poison")->OnClickItemBag();
    Item("item-wrath")->OnClickItemBag();
    EXPECT_FALSE(Item("item-poison")->isPicked);
    Bag()->OnClickItemBag();
    EXPECT_EQ(Indices(), (std::vector<std::optional<int>>{0, std::nullopt, 3, std::nullopt}));
    EXPECT_EQ(GameStatic::ItemBagPrefs[3].m_quantity, 1);  // nothing was spent
}

TEST_F(PowersHudTest, TheGoldPouchGivesFiveHundredAtOnce) {
    struct Case {
        const char* what;
        int held, gold, diamonds;
        bool tutorial;  ///< Step 32 done, step 34 not.
        int goldAfter, heldAfter, diamondsAfter;
        bool bagOpenAfter;
    };
    const Case cases[] = {
        {"one held, past the cap", 1, 2990, 0, false, 3490, 0, 0, true},
        {"none held: bought, not yet used", 0, 100, 100, false, 100, 1, 80, true},
        {"none held, too few diamonds", 0, 100, 19, false, 100, 0, 19, true},
        {"at the cap", 1, 3000, 0, false, 3000, 1, 0, true},
        {"the tutorial's free pouch closes the bag", 0, 100, 0, true, 600, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameStatic::ItemBagPrefs[5].m_quantity = c.held;
        GameStatic::SetCurrentGold(c.gold);
        GameStatic::SetDiamond(c.diamonds);
        GameStatic::Tutorials.assign(35, 1);
        if (c.tutorial) GameStatic::Tutorials[34] = 0;
        OpenBag();
        Item("item-gold")->OnClickItemBagGold();
        EXPECT_EQ(GameStatic::CurrentGold(), c.goldAfter);
        EXPECT_EQ(GameStatic::ItemBagPrefs[5].m_quantity, c.heldAfter);
        EXPECT_EQ(GameStatic::Diamond(), c.diamondsAfter);
        EXPECT_EQ(Bag()->hasActive, c.bagOpenAfter);
        if (c.bagOpenAfter) {
            EXPECT_EQ(Shows("bag/bag-list/frame/item-gold/price"), c.heldAfter == 0);
        }
        if (Bag()->hasActive) Bag()->OnClickItemBag();
        Run(0.3f);
    }
}

}  // namespace
}  // namespace tv
