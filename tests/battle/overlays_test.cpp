/*
 * Checks the small displays laid over the battle: health bars, rising heal numbers, hit words and
 * the minimap's icons. The first three are timed, so their tests run the clock to just before and
 * just after the moment of change, and check that pooled pieces come back in their starting state.
 * The minimap tests register units with the controller and compare the icon list and icon
 * positions with the field its camera sees.
 */
#include "battle/floating_text.hpp"
#include "battle/health_bar.hpp"
#include "battle/minimap_controller.hpp"
#include "hud_test.hpp"
#include "platform/ui/rect.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

using OverlaysTest = HudTest;

TEST_F(OverlaysTest, AHealthBarShowsForHalfASecondFromTheHitThatShowedIt) {
    const Ref<Object> unit = Make("children: {bar: {extends: battle/HealthBarTheirs}}");
    const Ref<HealthBar> bar = unit->Child("bar")->Get<HealthBar>();
    bar->SetHealthBar(80.f, 100.f);
    EXPECT_TRUE(bar->canvasHealth->IsActive());
    // The second hit comes while the bar still shows. It must change the fill to 50 / 100 = 0.5
    // but must not restart the half second.
    Run(0.3f);
    bar->SetHealthBar(50.f, 100.f);
    EXPECT_FLOAT_EQ(bar->imgFill->fill, 0.5f);
    Run(0.25f);
    EXPECT_FALSE(bar->canvasHealth->IsActive());  // 0.55 s after the first hit, although hits went on
    bar->SetHealthBar(40.f, 100.f);
    EXPECT_TRUE(bar->canvasHealth->IsActive());
}

TEST_F(OverlaysTest, AHealRisesHalfAUnitAndGoesBackToWhereItCameFrom) {
    const Template heal = Template::Load("battle/TextHP");
    const Ref<Object> text = PoolManager::instance()->ReuseObject(heal, Vec3{2.f, 1.f, 0.f});
    text->Get<TextHP>()->SetTextHP(35);
    EXPECT_EQ(text->Child("label")->Get<Text>()->text, "+35");
    Run(0.25f);
    // Halfway through its half second the text has risen half of its half unit, from 1 to 1.25.
    // The tolerance allows for the frame on which the clock stops.
    EXPECT_NEAR(text->Position().y, 1.25f, 0.03f);
    Run(0.3f);
    EXPECT_FALSE(text->IsActive());
    // The height is put back when the text is parked, so a rise never carries over into its next
    // use.
    EXPECT_FLOAT_EQ(text->Position().y, 1.f);
}

TEST_F(OverlaysTest, AHitWordSpringsFromTheUnitAndReturnsToItsPool) {
    const Ref<Object> unit = Make("{}");
    unit->SetPosition(Vec3{3.f, 1.f, 0.f});
    manager_->pow = Template::Load("battle/words/pow");
    manager_->probHitText = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};  // always the seventh word, pow
    manager_->AddHitText(Vec3{3.f, 1.8f, 0.f}, unit);
    ASSERT_EQ(unit->Children().size(), 1u);
    const Ref<Object> word = unit->Children()[0];
    // The root is read while the word still hangs on the unit, to know where it has to return.
    const Ref<Object> container = word->Get<UIHitText>()->root;
    Run(0.1f);
    EXPECT_LT(word->localScale.x, 1.f);
    Run(0.5f);
    EXPECT_FALSE(word->IsActiveSelf());
    EXPECT_EQ(word->Parent(), container);
    // The word was still below full size at 0.1 s. It must be parked at full scale, or its next
    // showing would start from a leftover size.
    EXPECT_FLOAT_EQ(word->localScale.x, 1.f);
}

/// The minimap's camera sees a field 16 wide and 4 high from (0, 0).
class MinimapTest : public HudTest {
protected:
    MinimapTest() {
        eye_ = Make("Camera: {cullingMask: []}");
        eye_->SetPosition(Vec3{8.f, 2.f, -10.f});
        // The orthographic size is half the height seen, so 2 around y = 2 covers 0 to 4. The
        // width of 16 around x = 8 covers 0 to 16.
        eye_->Get<Camera>()->orthographicSize = 2.f;
        map_ = At("minimap/area")->Get<MinimapController>();
        map_->miniCamera = eye_->Get<Camera>();
        Step();
    }
    Vec2 IconOf(const Ref<Object>& unit) const {
        for (const MinimapObject& entry : map_->listMinimapObjects) {
            if (entry.owner == unit) return entry.icon->Get<Rect>()->position;
        }
        // A unit without an icon gives NaN, which fails any comparison, so a missing icon can't
        // pass for one at the centre.
        return Vec2{NAN};
    }

    Ref<Object> eye_;
    Ref<MinimapController> map_;
};

TEST_F(MinimapTest, IconsFollowTheirUnitsWithinTheStrip) {
    EXPECT_EQ(manager_->minimapController, map_);
    const Ref<Object> middle = Make("{}"), far = Make("{}");
    middle->SetPosition(Vec3{8.f, 2.f, 0.f});
    far->SetPosition(Vec3{-5.f, 2.f, 0.f});
    map_->AddObjectBToMap(middle);
    map_->AddObjectAToMap(far);
    Step();
    EXPECT_NEAR(IconOf(middle).x, 0.f, 0.5f);
    EXPECT_NEAR(IconOf(middle).y, 0.f, 0.5f);
    EXPECT_FLOAT_EQ(IconOf(far).x, map_->LowerLeft->localPosition.x);  // left of the field: held at the edge
}

// Registering the same unit again, even on the other side, must reuse its entry. Two entries would
// leave an icon behind when the unit is removed.
TEST_F(MinimapTest, EachUnitHasOneIconWhateverItRegisters) {
    const Ref<Object> monster = Make("{}");
    map_->AddObjectBToMap(monster);
    map_->AddObjectBToMap(monster);
    map_->AddObjectAToMap(monster);  // hypnotised: now on our side
    ASSERT_EQ(map_->listMinimapObjects.size(), 1u);
    map_->RemoveObjectInMap(Make("{}"));  // a unit without an icon
    EXPECT_EQ(map_->listMinimapObjects.size(), 1u);
    // The icon is kept before the removal, because afterwards the list has no entry to reach it
    // by.
    const Ref<Object> icon = map_->listMinimapObjects[0].icon;
    map_->RemoveObjectInMap(monster);
    EXPECT_TRUE(map_->listMinimapObjects.empty());
    EXPECT_FALSE(icon->IsActive());

    std::vector<Ref<Object>> crowd;
    // Sixty different units must give sixty entries, the counterpart of the repeated registrations
    // above.
    for (int i = 0; i < 60; ++i) map_->AddObjectAToMap(crowd.emplace_back(Make("{}")));
    EXPECT_EQ(map_->listMinimapObjects.size(), 60u);
}

}  // namespace
}  // namespace tv
