/*
 * Hands out copies of small templates through PoolManager and checks which copy comes back, in
 * what state and under which parent. Each template has one queue and one container object:
 * ReuseObject looks only at the head of the queue, moves it to the back, and makes another copy
 * when that head is still active. The PoolProbe component makes this visible by numbering the
 * copies and recording their position in each hook. Cases that depend on time advance the world
 * with Run and Step.
 */
#include "utils/pool_manager.hpp"

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"

namespace tv {

/// Numbers its copies in the order they are made and notes where it stood at each hook.
class PoolProbe final : public Component, public IReusable {
public:
    // Static, so the count spans objects and would run on from one test to the next if SetUp did
    // not clear it.
    static inline int made = 0;
    int number = 0, reuses = 0;
    Vec3 enabledAt{0.f}, reusedAt{0.f};

    void OnCreate() override { number = ++made; }
    void OnEnable() override { enabledAt = object().Position(); }
    void OnObjectReuse() override {
        ++reuses;
        reusedAt = object().Position();
    }
    // Only switches the object off. It keeps its place in the queue, and being inactive is what
    // makes it free to hand out again.
    void Destroy() override { object().SetActive(false); }
};

TV_COMPONENT(PoolProbe, Component)

namespace {

using testing::ElementsAre;

class PoolManagerTest : public WorldTest {
protected:
    void SetUp() override { PoolProbe::made = 0; }

    /// The copies' numbers, head first.
    std::vector<int> Queue(const Template& prefab) {
        // The lookup with at() needs an existing pool, so call this only after CreatePool or
        // ReuseObject has seen the template.
        std::vector<int> numbers;
        for (const auto& copy : pool->poolDictionary.at(prefab).queue) {
            numbers.push_back(copy.gameObject->Get<PoolProbe>()->number);
        }
        return numbers;
    }
    static PoolProbe& Probe(Ref<Object> copy) { return *copy->Get<PoolProbe>(); }

    Ref<Object> manager = NewObject("Pool");
    Ref<PoolManager> pool = manager->Add<PoolManager>();
    Template bolt = Define("test/bolt", "position: [7, 7]\nPoolProbe: {}\n");
};

TEST_F(PoolManagerTest, FillsAContainerWithInactiveCopies) {
    pool->CreatePool(bolt, 3);
    const Ref<Object> container = pool->poolDictionary.at(bolt).container;
    EXPECT_EQ(container->name, "bolt pool");
    EXPECT_EQ(container->Parent(), manager);
    ASSERT_EQ(container->ChildList().size(), 3u);
    for (const auto& copy : container->ChildList()) {
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_EQ(copy->name, "bolt");
        EXPECT_EQ(copy->Position(), (Vec3{7, 7, 0}));  // made where the template stands
    }
    EXPECT_EQ(PoolManager::instance(), pool);
}

TEST_F(PoolManagerTest, RotatesOnEveryCallAndGrowsWhenTheHeadIsBusy) {
    pool->CreatePool(bolt, 3);
    // Each hand-out moves the head to the back: 1,2,3 becomes 2,3,1, then 3,1,2, then 1,2,3 again
    // with all three active.
    for (int i = 0; i < 3; ++i) pool->ReuseObject(bolt, {0, 0, 0});
    // Copy 1 is at the head and busy, so it still goes to the back and copy 4 is appended after
    // it, which gives 2,3,1,4.
    const Ref<Object> fourth = pool->ReuseObject(bolt, {0, 0, 0});
    EXPECT_EQ(Probe(fourth).number, 4);
    EXPECT_EQ(fourth->Parent(), pool->poolDictionary.at(bolt).container);
    EXPECT_THAT(Queue(bolt), ElementsAre(2, 3, 1, 4));
}

TEST_F(PoolManagerTest, MakesACopyRatherThanSkipABusyHead) {
    pool->CreatePool(bolt, 3);
    const Ref<Object> first = pool->ReuseObject(bolt, {0, 0, 0});
    pool->ReuseObject(bolt, {0, 0, 0});
    pool->ReuseObject(bolt, {0, 0, 0});
    Probe(first).Destroy();
    EXPECT_EQ(pool->ReuseObject(bolt, {0, 0, 0}), first);
    // The queue is now 2,3,1: copy 1 is free but last, and the search does not go past the head.
    Probe(first).Destroy();
    EXPECT_EQ(Probe(pool->ReuseObject(bolt, {0, 0, 0})).number, 4);  // copy 2 is at the head, and busy
}

TEST_F(PoolManagerTest, AnExistingPoolKeepsItsCopies) {
    pool->ReuseObject(bolt, {1, 2, 0});  // a template without a pool gets one of a single copy
    pool->CreatePool(bolt, 10);
    EXPECT_THAT(Queue(bolt), ElementsAre(1));

    const Template arrow = Define("test/arrow", "PoolProbe: {}\n");
    pool->CreatePool(arrow, 5);
    // The first owner, the manager, is still there, so neither the larger count nor the new parent
    // changes anything.
    pool->CreatePool(arrow, 10, NewObject("elsewhere"));
    EXPECT_EQ(Queue(arrow).size(), 5u);
    EXPECT_EQ(pool->poolDictionary.at(arrow).container->Parent(), manager);

    const Template empty = Define("test/empty", "PoolProbe: {}\n");
    pool->CreatePool(empty, 0);  // grows at its first hand-out
    EXPECT_TRUE(pool->ReuseObject(empty, {0, 0, 0})->IsActive());
}

TEST_F(PoolManagerTest, KeysPoolsByTemplateNotByName) {
    const Template a = Define("test/a", "name: Spark\nPoolProbe: {}\n");
    const Template b = Define("test/b", "name: Spark\nPoolProbe: {}\n");
    pool->CreatePool(a, 2);
    EXPECT_TRUE(pool->Contains(a));
    EXPECT_FALSE(pool->Contains(b));
    pool->CreatePool(b, 1);
    EXPECT_EQ(pool->poolDictionary.size(), 2u);
    EXPECT_EQ(pool->poolDictionary.at(a).container->name, "Spark pool");
    EXPECT_EQ(pool->poolDictionary.at(b).container->name, "Spark pool");
    EXPECT_EQ(Queue(b).size(), 1u);
}

TEST_F(PoolManagerTest, EnableHookSeesTheOldPlaceAndTheReuseHookTheNew) {
    const Template twin = Define("test/twin", "PoolProbe: {}\nPoolProbe#second: {}\n");
    pool->CreatePool(twin, 1);
    const Ref<Object> copy = pool->ReuseObject(twin, {3, 4, 5}, 90.f);
    // The template has no position, so the fresh copy stands at the origin when it is switched on;
    // it is moved only afterwards.
    EXPECT_EQ(copy->Get<PoolProbe>()->enabledAt, (Vec3{0, 0, 0}));
    EXPECT_EQ(copy->Get<PoolProbe>()->reusedAt, (Vec3{3, 4, 5}));
    EXPECT_FLOAT_EQ(copy->Rotation(), 90.f);

    copy->SetActive(false);
    pool->ReuseObject(twin, {-1, 0, 0});
    // The second hand-out switches the copy on where the first one left it, so code in OnEnable
    // must not rely on the new position.
    EXPECT_EQ(copy->Get<PoolProbe>()->enabledAt, (Vec3{3, 4, 5}));
    EXPECT_EQ(static_cast<PoolProbe&>(*copy->ComponentList()[0]).reuses, 2);
    EXPECT_EQ(static_cast<PoolProbe&>(*copy->ComponentList()[1]).reuses, 0);  // only the first is told
}

TEST_F(PoolManagerTest, DestroyObjectEndsItsCopyAfterItsDelayInGameTime) {
    const Template puff = Define("test/puff", "DestroyObject: {delay: 2}\n");
    const Ref<Object> copy = pool->ReuseObject(puff, {0, 0, 0});
    Run(1.9f);
    EXPECT_TRUE(copy->IsActive());
    Run(0.2f);
    EXPECT_FALSE(copy->IsActive());

    pool->ReuseObject(puff, {0, 0, 0});
    // Frames still run at scale 0, but no game time passes, so these five seconds do not use up
    // the delay of 2.
    Time::SetScale(0.f);
    Run(5.f);
    EXPECT_TRUE(copy->IsActive());
    Time::SetScale(1.f);
    Run(2.1f);
    EXPECT_FALSE(copy->IsActive());
}

TEST_F(PoolManagerTest, AHandOutDropsADelayedEndAndTweensLeftFromTheLastUse) {
    const Template puff = Define("test/puff", "DestroyGameObject: {delay: 2}\n");
    const Ref<Object> copy = pool->ReuseObject(puff, {0, 0, 0});
    Tween::Move(*copy, Vec3{10, 0, 0}, 3.f);
    Run(1.f);
    copy->Get<DestroyObject>()->Destroy();  // ended early by its owner
    EXPECT_EQ(pool->ReuseObject(puff, {0, 0, 0}), copy);
    // Now 2.5 s after the first hand-out and 1.5 s after the second: past the first use's end at 2
    // s, before the second's at 3 s.
    Run(1.5f);
    EXPECT_TRUE(copy->IsActive());                 // the first use's call would have ended it here
    EXPECT_EQ(copy->Position(), (Vec3{0, 0, 0}));  // and its tween moved it
    Run(0.6f);
    EXPECT_FALSE(copy->IsActive());
}

TEST_F(PoolManagerTest, APoolFollowsItsOwnerWhenTheOldOneIsGone) {
    const Ref<Object> hero = NewObject("hero");
    pool->CreatePool(bolt, 2, hero);
    hero->SetActive(false);  // parked after death; a revived hero asks again
    const Ref<Object> revived = NewObject("revived");
    // The container moves over with copies 1 and 2, because under the inactive hero no copy could
    // be active.
    pool->CreatePool(bolt, 2, revived);
    EXPECT_EQ(pool->poolDictionary.at(bolt).container->Parent(), revived);
    EXPECT_TRUE(pool->ReuseObject(bolt, {0, 0, 0})->IsActive());

    revived->Destroy();
    // Lets the destruction go through, which takes the container and copies 1 and 2 along as
    // children of revived.
    Step();
    const Ref<Object> again = NewObject("again");
    pool->CreatePool(bolt, 2, again);
    const Ref<Object> container = pool->poolDictionary.at(bolt).container;
    EXPECT_EQ(container->Parent(), again);
    EXPECT_EQ(container->ChildList().size(), 2u);
    EXPECT_THAT(Queue(bolt), ElementsAre(3, 4));  // the destroyed copies are forgotten

    again->Destroy();
    Step();
    const Ref<Object> copy = pool->ReuseObject(bolt, {0, 0, 0});  // made again under the manager
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->Parent()->Parent(), manager);

    const Ref<Object> unit = NewObject("unit");
    copy->SetParent(unit);  // a status visual rides on its unit, which then dies
    unit->SetActive(false);
    // The copy's own switch was never turned off. It counts as free because its parent is
    // inactive, and it has to go back to the container or it would stay hidden under the unit.
    EXPECT_EQ(pool->ReuseObject(bolt, {0, 0, 0}), copy);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->Parent(), pool->poolDictionary.at(bolt).container);
}

TEST_F(PoolManagerTest, CopiesKeepTheirTemplatesScaleUnderAScaledParent) {
    // Like the minimap's strip, whose canvas scales it down to the world only once it is laid out.
    const Ref<Object> strip = NewObject("strip");
    const Template dot = Define("test/dot", "scale: 2\nPoolProbe: {}\n");
    pool->CreatePool(dot, 1, strip);
    strip->SetLocalScale(Vec2{0.01f});
    const Ref<Object> first = pool->ReuseObject(dot, {0, 0, 0});
    // Made while the strip's scale is 0.01: keeping the world scale on parenting would give a
    // local scale of 2 / 0.01 = 200 instead of 2.
    const Ref<Object> grown = pool->ReuseObject(dot, {0, 0, 0});  // the head is busy
    EXPECT_EQ(first->localScale, (Vec2{2, 2}));
    EXPECT_EQ(grown->localScale, (Vec2{2, 2}));
    EXPECT_EQ(grown->Parent(), first->Parent());

    const Template ring = Define("test/ring", "scale: 2\nPoolProbe: {}\n");
    pool->CreatePool(ring, 1, strip);  // made under a parent that is scaled already
    EXPECT_EQ(pool->poolDictionary.at(ring).container->localScale, (Vec2{1, 1}));
    EXPECT_EQ(pool->ReuseObject(ring, {0, 0, 0})->localScale, (Vec2{2, 2}));

    strip->SetActive(false);
    const Ref<Object> wider = NewObject("wider");
    wider->SetLocalScale(Vec2{3.f});
    pool->CreatePool(ring, 1, wider);  // the container moves, and takes nothing of the old parent's scale
    EXPECT_EQ(pool->poolDictionary.at(ring).container->localScale, (Vec2{1, 1}));
}

TEST_F(PoolManagerTest, ReusableBaseParksAndStaysActive) {
    const Ref<Object> skill = NewObject("skill");
    skill->SetLocalScale({2.f, 3.f});
    skill->SetPosition(Vec3{1, 1, 1});
    // Unlike the probe's, this Destroy leaves the object on, moves it to a far parking place and
    // resets its scale to 1.
    skill->Add<ReusableBase>()->Destroy();
    EXPECT_EQ(skill->Position(), (Vec3{-100, -100, -100}));
    EXPECT_EQ(skill->localScale, (Vec2{1, 1}));
    EXPECT_TRUE(skill->IsActive());
}

}  // namespace
}  // namespace tv
