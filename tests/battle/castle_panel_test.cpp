/*
 * Drives the castle panel by its open event, its army buttons and the player's gold, and reads the
 * outcome from GameStatic, the panel and the summon slots. The fixture unlocks one soldier, 61001,
 * so army 1 has something to sell while the other armies do not. A purchase changes the castle
 * level, the gold and the hit points, and sends UPGRADE_SUCCESS with the army and the soldier. The
 * refusals are tested one cause at a time: gold, castle level, missing soldier, mission.
 */
#include "battle/btn_summon.hpp"
#include "battle/ui_camp_a.hpp"
#include "hud_test.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"

namespace tv {
namespace {

/// The castle panel with the player owning the first tier of the castle guard only.
class CastlePanelTest : public HudTest {
protected:
    CastlePanelTest() {
        GameStatic::getSoldierPref(61001)->m_unlock = 1;
        panel_ = At("castle-upgrade")->Get<UICampA>();
        guard_ = Army(1);
    }
    Ref<BtnUnlockSummon> Army(int army) const {
        return At("castle-upgrade/panel/army-" + std::to_string(army))->Get<BtnUnlockSummon>();
    }
    // The tests that expect a shut panel wait the same 0.3 seconds, so a late opening would be
    // caught there too.
    void Open() {
        EventManager::TriggerEvent(EventID::CampA::OPEN_UI);
        Run(0.3f);
    }

    Ref<UICampA> panel_;
    Ref<BtnUnlockSummon> guard_;
};

TEST_F(CastlePanelTest, AnUpgradeRaisesTheCastleAndOpensTheNextSlot) {
    // 700 less the price of 300 leaves 400, which would pay the same price again. The second tap
    // below is therefore not refused for want of gold.
    GameStatic::SetCurrentGold(700);
    Open();
    ASSERT_TRUE(panel_->IsShown());
    EXPECT_TRUE(guard_->CanPress());
    EXPECT_FALSE(Army(2)->CanPress());  // no ranger of tier 1 is the player's
    EXPECT_TRUE(At("castle-upgrade/panel/army-2/locked")->IsActive());
    EXPECT_EQ(Label("castle-upgrade/panel/army-1/usable/price/label"), "$300");

    // Both start at 0, which matches neither expected value, so the checks also fail if the event
    // never comes. No frame runs between the tap and the checks: the event has to be sent within
    // the tap itself.
    int army = 0, soldier = 0;
    EventManager::RegisterListener(EventID::CampA::UPGRADE_SUCCESS, hud_.get(), [&](const EventParam& p) {
        army = *p.Entry<int>("int");
        soldier = *p.Entry<int>("enum");
    });
    guard_->OnCickUnlockSummon(0);
    EXPECT_EQ(GameStatic::levelCampA, 1);
    EXPECT_EQ(GameStatic::CurrentGold(), 400);
    EXPECT_EQ(GameStatic::TrackingCastleUpgrade, 1);
    // The upgrade sets the maximum by the formula for level 1 and also fills the current hit
    // points up to it.
    EXPECT_FLOAT_EQ(GameStatic::HpCampA(), static_cast<float>(Formula::CalcHpTowerA(1)));
    EXPECT_FLOAT_EQ(GameStatic::CurrentHpCampA(), GameStatic::HpCampA());
    EXPECT_EQ(army, 1);
    EXPECT_EQ(soldier, 61001);
    const Ref<BtnSummon> slot = At("summons/slot-1")->Get<BtnSummon>();
    EXPECT_TRUE(slot->object().IsActive());
    EXPECT_EQ(slot->summonID, 61001);

    guard_->OnCickUnlockSummon(0);  // a quick second tap, before the panel has shut
    EXPECT_EQ(GameStatic::levelCampA, 1);
    EXPECT_EQ(GameStatic::CurrentGold(), 400);
    Run(0.3f);
    EXPECT_FALSE(panel_->IsShown());
}

TEST_F(CastlePanelTest, TooLittleGoldDimsTheArmyAndItsTapDoesNothing) {
    // One below the price of 300. The panel stays open when the gold then reaches 300, and the
    // icon and hot key must follow without a new opening or a frame in between.
    GameStatic::SetCurrentGold(299);
    Open();
    EXPECT_FLOAT_EQ(guard_->icon->color.a, 0.25f);
    EXPECT_FALSE(At("castle-upgrade/hotkey")->IsActive());
    guard_->OnCickUnlockSummon(0);
    EXPECT_EQ(GameStatic::levelCampA, 0);
    EXPECT_EQ(GameStatic::CurrentGold(), 299);
    GameStatic::SetCurrentGold(300);
    EXPECT_FLOAT_EQ(guard_->icon->color.a, 1.f);
    EXPECT_TRUE(At("castle-upgrade/hotkey")->IsActive());  // the hot key's lesson is not done yet
}

TEST_F(CastlePanelTest, AtTheTopLevelThePanelStaysShut) {
    GameStatic::levelCampA = UICampA::kTopLevel;
    GameStatic::SetCurrentGold(3000);
    Open();
    EXPECT_FALSE(panel_->IsShown());
    // The hot key is a second way in beside OPEN_UI, so it has to respect the top level as well.
    panel_->onClickHotKey();
    Run(0.3f);
    EXPECT_FALSE(panel_->IsShown());
    EXPECT_FALSE(At("castle-upgrade/hotkey")->IsActive());
}

TEST_F(CastlePanelTest, WithoutASoldierOfTheNextTierNothingIsOffered) {
    // Takes back the unlock made by the fixture. With 3000 gold at hand, the missing soldier is
    // what withholds the offer.
    GameStatic::getSoldierPref(61001)->m_unlock = 0;
    GameStatic::SetCurrentGold(3000);
    EXPECT_FALSE(ui_->CanShowUICampA());
    EXPECT_FALSE(At("castle-upgrade/hotkey")->IsActive());
    Open();
    EXPECT_FALSE(guard_->CanPress());
}

TEST_F(CastlePanelTest, TheUpgradeMissionLocksEveryArmy) {
    // Soldier 61001 is unlocked and the gold is ample, so army 1 would be open to a press without
    // this mission.
    manager_->LockMission(11);
    GameStatic::SetCurrentGold(3000);
    Open();
    for (int army : {1, 2, 3}) EXPECT_FALSE(Army(army)->CanPress()) << army;
    EXPECT_FALSE(At("castle-upgrade/hotkey")->IsActive());
}

}  // namespace
}  // namespace tv
