/*
 * Checks the heaps of gold and diamonds that lie on the battlefield until they are picked. Drop
 * takes a heap from the pool and gives it its worth, a tap or a direct OnClickPick collects it,
 * and the tests then read the balances, the label and the state of the heap after its exit. A
 * listener on the gold event counts how often the balance was announced.
 */
#include "units/pickups.hpp"

#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "tapped_battle_test.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

/// Heaps handed out by the pool as the battle manager drops them, under a camera, picked by real taps.
class PickupTest : public TappedBattleTest {
protected:
    PickupTest() {
        LoadUnderCamera({5.f, 1.f});
        EventManager::RegisterListener(EventID::Currency::gold, &manager_.get()->object(),
                                       [this](const EventParam&) { ++goldEvents; });
    }

    Ref<HeapBase> Drop(const char* path, Vec2 at, int value) {
        const Ref<Object> heap = PoolManager::instance()->ReuseObject(Template::Load(path), Vec3{at, 0.f});
        // The worth is sent by message name, so the same helper serves gold and diamond heaps
        // without knowing their class.
        heap->Send("SetGoldToText", value);
        return heap->Get<HeapBase>();
    }

    int goldEvents = 0;
};

TEST_F(PickupTest, AGoldHeapPaysItsWorthOncePastTheCapAndCountsAsEarned) {
    GameStatic::Gold = 100;  // at the cap: the battle's own income adds nothing
    GameStatic::SetCurrentGold(100);
    // Cleared after the balance is set, so that the count covers the pick alone.
    goldEvents = 0;
    const Vec2 at{4.f, 1.f};
    const Ref<HeapBase> heap = Drop("battle/heap_of_gold", at, 25);
    Step();
    Tap(at + Vec2{0.f, 0.2f});
    Tap(at + Vec2{0.f, 0.2f});  // during its exit
    EXPECT_EQ(GameStatic::CurrentGold(), 125);
    EXPECT_EQ(goldEvents, 1);
    EXPECT_EQ(GameStatic::TrackingGoldEarned, 25);
    EXPECT_TRUE(heap->txtGold->object().IsActive());
    EXPECT_EQ(heap->txtGold->text, "+25");
    Run(0.6f);
    EXPECT_FALSE(heap->object().IsActive());
    EXPECT_FALSE(heap->txtGold->object().IsActive());
}

TEST_F(PickupTest, ADiamondHeapPaysDiamondsAndNoGold) {
    GameStatic::SetDiamond(10);
    const Ref<HeapBase> heap = Drop("battle/heap_of_diamond", {4.f, 1.f}, 3);
    Step();
    heap->OnClickPick();
    EXPECT_EQ(GameStatic::Diamond(), 13);
    EXPECT_EQ(GameStatic::CurrentGold(), 0);
    EXPECT_EQ(GameStatic::TrackingGoldEarned, 0);
}

TEST_F(PickupTest, AHeapHandedOutAgainPaysAgainWithItsShadowAndAtItsHeight) {
    const Ref<HeapOfGold> first = Drop("battle/heap_of_gold", {4.f, 1.f}, 10).get()->object().Get<HeapOfGold>();
    // The resting height is read before any time passes. The 0.7 s that follow move the gold off
    // it, so a heap reused without a reset would show.
    const float rest = first->gold->localPosition.y;
    Run(0.7f);  // bobbing up
    first->OnClickPick();
    Run(0.6f);
    ASSERT_FALSE(first->object().IsActive());

    const Ref<HeapBase> again = Drop("battle/heap_of_gold", {6.f, 1.2f}, 20);
    ASSERT_EQ(again, first.get());
    EXPECT_TRUE(first->shadow->IsActive());
    EXPECT_FLOAT_EQ(first->gold->localPosition.y, rest);
    EXPECT_FALSE(first->txtGold->object().IsActive());
    EXPECT_EQ(first->txtGold->object().localScale, Vec2{1.f});
    Run(3.f);
    EXPECT_GT(first->object().Position().x, 0.f);  // it waits to be picked, for as long as it takes
    // Three seconds of battle may have brought income, so the 20 is measured from the balance just
    // before the pick.
    const int before = GameStatic::CurrentGold();
    again->OnClickPick();
    EXPECT_EQ(GameStatic::CurrentGold(), before + 20);
}

}  // namespace
}  // namespace tv
