#include "battle/btn_summon.hpp"
#include "hud_test.hpp"
#include "state/event_manager.hpp"

namespace tv {
namespace {

/// The first slot, opened for the castle guard's tier-1 soldier at its start price of 200 and a 4 s cooldown.
class SummonTest : public HudTest {
protected:
    SummonTest() {
        manager_->soldierResources[61001] = Template::Load("npc/summoner/61001");
        slot_ = At("summons/slot-1")->Get<BtnSummon>();
        slot_->InitView(0, 61001);
        Step();
    }
    static void Dies() { EventManager::TriggerEvent(EnumID::SoldierID::ID_61001); }

    Ref<BtnSummon> slot_;
};

TEST_F(SummonTest, ASummonSpendsGoldAndTheSoldierComesAfterItsEffect) {
    ASSERT_TRUE(slot_->object().IsActive());
    EXPECT_EQ(slot_->type, 1);
    GameStatic::SetCurrentGold(500);
    const size_t before = manager_->listCampA.size();

    slot_->OnClickSummon();
    EXPECT_EQ(GameStatic::CurrentGold(), 300);
    EXPECT_EQ(slot_->cost, 300);
    EXPECT_EQ(Label("summons/slot-1/price/label"), "300");
    EXPECT_EQ(GameStatic::TrackingDailySoldierCalled, 1);
    EXPECT_EQ(manager_->listCampA.size(), before);  // not yet: the effect shows first
    Run(0.3f);
    EXPECT_EQ(manager_->listCampA.size(), before + 1);

    const int held = GameStatic::CurrentGold();
    slot_->OnClickSummon();  // cooling down: nothing spent, nothing comes
    EXPECT_EQ(GameStatic::CurrentGold(), held);
    Run(0.3f);
    EXPECT_EQ(manager_->listCampA.size(), before + 1);

    Run(3.5f);
    ASSERT_FALSE(slot_->isCooldown);
    GameStatic::SetCurrentGold(300);
    slot_->OnClickSummon();  // exactly the gold held is enough
    EXPECT_EQ(GameStatic::CurrentGold(), 0);
    EXPECT_FLOAT_EQ(slot_->icon->color.r, 0.25f);  // 400 cannot be paid now
}

TEST_F(SummonTest, DeathsLowerThePriceButNeverBelowWhereItStarted) {
    GameStatic::SetCurrentGold(200);
    slot_->OnClickSummon();
    EXPECT_EQ(slot_->cost, 300);
    Dies();
    EXPECT_EQ(slot_->cost, 200);
    Dies();  // a change of form also raises the death's key
    EXPECT_EQ(slot_->cost, 200);
}

TEST_F(SummonTest, TheCooldownHoldsWhileTheGameIsPaused) {
    GameStatic::SetCurrentGold(1000);
    slot_->OnClickSummon();
    Run(2.f);
    const float mask = slot_->mask->fill;
    EXPECT_NEAR(mask, 0.5f, 0.02f);
    Time::SetScale(0.f);
    Run(5.f);
    EXPECT_TRUE(slot_->isCooldown);
    EXPECT_FLOAT_EQ(slot_->mask->fill, mask);
    Time::SetScale(1.f);
    Run(2.1f);
    EXPECT_FALSE(slot_->isCooldown);
}

}  // namespace
}  // namespace tv
