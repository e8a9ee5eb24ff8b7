/*
 * Loads the map with chosen stage records and checks its nodes, camera and taps. The records are
 * written on the title, so they stand when the map builds its nodes from them. A node that may be
 * played opens the stage dialog, and the others answer with a toast. The camera aims at the
 * current stage, or at the last opened one when none is current, and stays between the widget's
 * two bounds however far it is dragged.
 */
#include "hub/dialog_battle.hpp"
#include "hub/hover.hpp"
#include "hub/scene_widget.hpp"
#include "hub/stage_node.hpp"
#include "hub_run.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "utils/toast.hpp"

namespace tv {
namespace {

/// The map after the title, with the stages' records as a test sets them on the title.
class WorldMapTest : public HubRun {
protected:
    // The final run lasts longer than the gate takes to open, so taps reach the map and not the
    // doors. The widget is fetched last, because the map scene brings it.
    void GoToMapWith(const std::function<void()>& progress) {
        world_.LoadSceneNow("loadingFirst");
        ASSERT_TRUE(RunUntilScene("menu"));
        progress();
        Step();
        TapNamed("close");
        TapNamed("start");
        ASSERT_TRUE(RunUntilScene("map"));
        Run(2.f);
        widget = SceneWidget::Instance;
    }
    // A stage's level field holds the stars it was won with. The total that opens star gates is a
    // separate number and is set by SetStar.
    static void Won(int index, int stars) {
        StagePrefs& stage = GameStatic::StagePrefs[static_cast<std::size_t>(index)];
        stage.unlock = 1;
        stage.level = stars;
    }
    // Leaves the star field alone, so opening a stage that has already been won keeps its stars.
    static void Opened(int index) { GameStatic::StagePrefs[static_cast<std::size_t>(index)].unlock = 1; }
    // Indices count from 0 and object names from 1, so index 19 is stage20. A hidden stage is not
    // found by name and gives an empty Ref.
    static Ref<StageNode> Node(int index) {
        const Ref<Object> object = FindNamed("stage" + std::to_string(index + 1));
        return object ? object->Get<StageNode>() : Ref<StageNode>{};
    }
    /// Slots shown, each 1 for an earned star, 0 for an empty one, - when hidden.
    static std::string Stars(const StageNode& node) {
        std::string shown;
        for (const Ref<Image>& slot : {node.star1, node.star2, node.star3}) {
            // Hidden is tested first, since a hidden slot still has a sprite. Three stars read
            // 111, and a stage that has not been won reads ---.
            shown += !slot->object().IsActiveSelf() ? '-' : slot->sprite == node.spriteStar1 ? '1' : '0';
        }
        return shown;
    }
    float CameraX() const { return widget->mainCamera->object().Position().x; }

    Ref<SceneWidget> widget;
};

TEST_F(WorldMapTest, ANewPlayerSeesOnlyTheFirstStageMarkedAsTheOneToPlay) {
    GoToMapWith([] {});
    const Ref<StageNode> first = Node(0);
    ASSERT_TRUE(first);
    // The first stage is a boss node, and the cast gives access to its own picture and pivot.
    const auto* boss = dynamic_cast<const BtnBoss*>(first.get());
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isUnlock);
    EXPECT_EQ(boss->img_boss->color, (Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(Stars(*boss), "---");
    EXPECT_EQ(widget->_curFlagPos, boss->pivot->Position());
    const Ref<Object> marker = FindNamed("StageMarker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->Position(), boss->pivot->Position());
    for (int index = 1; index < 60; ++index) EXPECT_FALSE(Node(index)) << index << " is hidden";
    // The first stage stands near the map's left end: the camera stops at its bound.
    EXPECT_FLOAT_EQ(CameraX(), widget->minValue);
    EXPECT_LT(widget->minValue, widget->maxValue);
}

TEST_F(WorldMapTest, NodesShowTheirStarsFromTheSavedRecords) {
    GoToMapWith([] {
        Won(0, 3);
        Won(2, 2);
        Won(5, 1);
        Won(12, 3);
        Won(13, 1);
        Opened(14);
        for (int i = 1; i < 14; ++i) Opened(i);
        GameStatic::SetStar(40);
    });
    // One star is drawn in two ways: index 5 shows its middle slot alone, while index 13 shows one
    // earned and two empty slots. The dots belong to won stages, except for the first, which has
    // none even with three stars.
    const struct {
        int index;
        std::string stars;
        bool dots;
    } cases[] = {{0, "111", false}, {2, "110", true},  {5, "-1-", true},  {12, "111", true},
                 {13, "100", true}, {1, "---", false}, {14, "---", false}};
    for (const auto& c : cases) {
        const Ref<StageNode> node = Node(c.index);
        ASSERT_TRUE(node) << c.index;
        EXPECT_TRUE(node->isUnlock) << c.index;
        EXPECT_EQ(Stars(*node), c.stars) << c.index;
        for (const Ref<Object>& dot : node->dots) EXPECT_EQ(dot->IsActiveSelf(), c.dots) << c.index;
    }
    // A cast to a reference throws if the node is of another kind, so a wrong node fails the test
    // here. The flag's sprite follows the stars won, with spriteFlag0 for a stage still to win.
    const auto& won3 = dynamic_cast<const BtnFlag&>(*Node(12));
    EXPECT_EQ(won3.flag->sprite, won3.spriteFlag3);
    const auto& current = dynamic_cast<const BtnFlag&>(*Node(14));
    EXPECT_EQ(current.flag->sprite, current.spriteFlag0);
    // Ten opened stages are still to win; each marks itself, and the last one holds the camera's aim.
    EXPECT_EQ(widget->_curFlagPos, (Node(14)->object().Position() - Vec3{0.f, 0.25f, 0.f}));
    // Of indices 0 to 14, five are won, which leaves 1, 3, 4, 6 to 11 and 14.
    EXPECT_EQ(FindAll<Hover>().size(), 10u);
}

TEST_F(WorldMapTest, AStageOpenedWithTooFewStarsStaysLockedAndSaysWhy) {
    GoToMapWith([] {
        // The record of stage 20 says it is open, but the stage asks for 20 stars and the total is
        // 12. Both conditions must hold before isUnlock is true.
        for (int i = 0; i < 19; ++i) Won(i, 1);
        Opened(19);
        GameStatic::SetStar(12);
    });
    const Ref<StageNode> node = Node(19);
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->isUnlock);
    EXPECT_TRUE(node->isNotStar);
    EXPECT_EQ(Stars(*node), "---");
    // No stage is current: the map centres on the last one opened.
    EXPECT_FLOAT_EQ(CameraX(), std::clamp(node->object().Position().x - 1.25f, widget->minValue, widget->maxValue));

    TapNamed("stage20");
    const std::vector<Ref<Toast>> toasts = FindAll<Toast>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->txtMessage->text, "Requirement 20 star to unlock this stage");
    EXPECT_FALSE(widget->dialogBattleView->IsActiveSelf());
}

TEST_F(WorldMapTest, AStagePastTheSixtiethIsStillToCome) {
    GoToMapWith([] {
        // 180 stars are three for each of sixty stages, so the refusal cannot come from a star
        // gate.
        Opened(60);
        GameStatic::SetStar(180);
    });
    content_.Add("test/stage61",
                 "extends: ui/_stage_node\n"
                 "with: {index: 60, number: 61, d1x: 0, d1y: 0, d2x: 0, d2y: 0, d3x: 0, d3y: 0}");
    // The template has to be added to the content before it is loaded here. The node goes under
    // the same parent as the map's own stages.
    const Ref<Object> far = Template::Load("test/stage61").Instantiate(FindNamed("stages"));
    Step();
    const Ref<BtnFlag> node = far->Get<BtnFlag>();
    ASSERT_TRUE(node->isUnlock);
    // Called directly, so the check does not depend on where the added node lies or on what covers
    // it.
    node->OnClickFlag();
    const std::vector<Ref<Toast>> toasts = FindAll<Toast>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->txtMessage->text, "Coming soon");
    EXPECT_FALSE(widget->dialogBattleView->IsActiveSelf());
}

TEST_F(WorldMapTest, ATapOnAPlayableNodeOpensTheStageDialogWithItsMode) {
    GoToMapWith([] {
        Won(0, 2);
        Opened(1);
    });
    TapNamed("stage1");
    EXPECT_EQ(GameStatic::curStageNum, 0);
    EXPECT_EQ(GameStatic::curStageMode, 3);
    EXPECT_TRUE(widget->dialogBattleView->IsActiveSelf());
    // Another tap while the dialog is open changes nothing.
    Run(1.2f);
    EXPECT_EQ(world_.Use<Input>().PointerHeld(), false);
    // Stage 2 is open and would be accepted otherwise, so an unchanged stage number shows that the
    // open dialog blocks the choice.
    widget->OnClickFlag(EventParam{1, EventID::SceneWidget::OnClickFlag});
    EXPECT_EQ(GameStatic::curStageNum, 0);
}

TEST_F(WorldMapTest, DragScrollsTheMapOnlyFromTheMapItself) {
    GoToMapWith([] {});
    const float start = CameraX();
    const Vec2 screen = world_.Use<Screen>().size;
    // A point on the bare map. The check below it guards the test: if a later layout puts a button
    // there, the drag would measure nothing.
    const Vec2 open{screen.x * 0.55f, screen.y * 0.62f};
    ASSERT_FALSE(IsPointerOverUi(open));
    const float worldPerPixel = widget->mainCameraWidth / screen.x;
    // A new player's camera starts at its left bound, so only a drag to the left can move it. 300
    // pixels shift it by the same distance in world units.
    Drag(open, open - Vec2{300.f, 0.f});
    EXPECT_NEAR(CameraX(), start + 300.f * worldPerPixel, 0.02f);

    const float before = CameraX();
    // The drag begins on a button, so the map ignores it although the pointer then leaves the
    // button.
    Drag(ScreenPointOf("settings"), ScreenPointOf("settings") - Vec2{300.f, 0.f});
    EXPECT_FLOAT_EQ(CameraX(), before);

    // Far past the end: the camera stops at the map's right bound, and back at its left.
    const Vec2 left = open - Vec2{250.f, 0.f}, right = open + Vec2{250.f, 0.f};
    // Eighty drags of 500 pixels add up to far more than the map's width.
    for (int i = 0; i < 80; ++i) Drag(right, left, 4);
    EXPECT_FLOAT_EQ(CameraX(), widget->maxValue);
    for (int i = 0; i < 80; ++i) Drag(left, right, 4);
    EXPECT_FLOAT_EQ(CameraX(), widget->minValue);
}

}  // namespace
}  // namespace tv
