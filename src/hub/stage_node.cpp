/*
 * Dresses the map's nodes from the stored stage records and answers their taps. The shared Start
 * picks a look and leaves the picture and the marker point to the flag or boss node. Each kind's
 * own Start runs the shared one first, then offers the guide's steps through the hub's instance.
 * The current stage's place and a tapped index travel to the hub as events, so the nodes do not
 * move the camera or open the stage dialog themselves.
 */
#include "hub/stage_node.hpp"

#include <array>

#include "hub/scene_widget.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(StageNode, Component, dots, star1, star2, star3, spriteStar1, spriteStar2)
TV_COMPONENT(BtnFlag, StageNode, idxLevel, flag, spriteLock, spriteFlag0, spriteFlag1, spriteFlag2, spriteFlag3,
             OnClickFlag)
TV_COMPONENT(BtnBoss, StageNode, idxBoss, img_boss, pivot, OnClickBoss)

namespace {

/// How far below a flag node its marker stands, in world units.
constexpr float kFlagMarkerDrop = 0.25f;
constexpr Color kGreyed{0.5f, 0.5f, 0.5f, 1.f};

}  // namespace

const StagePrefs* StageNode::Record() const {
    const int index = Index();
    const auto& stages = GameStatic::StagePrefs;
    // An index outside the table gives null, which Start treats like a stage not yet unlocked.
    return index >= 0 && index < static_cast<int>(stages.size()) ? &stages[static_cast<std::size_t>(index)] : nullptr;
}

void StageNode::ShowDots(bool shown) {
    for (const Ref<Object>& dot : dots) {
        if (dot) dot->SetActive(shown);
    }
}

void StageNode::Start() {
    const StagePrefs* record = Record();
    isUnlock = isNotStar = false;
    if (!record || record->unlock == 0) {
        SetStar(false, 0);
        ShowDots(false);
        Show(Look::Hidden, 0);
        object().SetActive(false);
        return;
    }
    // Tested before the stars won on the stage itself, so a total below the condition locks the
    // node whatever its level. With a condition of 20, a total of 19 locks it and 20 opens it.
    // `isNotStar` lets Tapped name the number needed.
    if (GameStatic::Star() < record->starCondition) {
        isNotStar = true;
        SetStar(false, 0);
        ShowDots(false);
        Show(Look::Locked, 0);
        return;
    }
    isUnlock = true;
    if (record->level <= 0) {
        SetStar(false, 0);
        ShowDots(false);
        Show(Look::Current, 0);
        // Raised by every playable node without a win; if there are several, the hub stays centred
        // on the one that starts last.
        EventManager::TriggerEvent(EventID::SceneWidget::OnFlag, MarkerPoint());
        return;
    }
    // Keeps a larger stored level within the three star slots.
    const int level = std::min(record->level, 3);
    Show(Look::Won, level);
    SetStar(true, level);
    ShowDots(true);
}

void StageNode::SetStar(bool isActive, int level) {
    const std::array<Ref<Image>, 3> slots{star1, star2, star3};
    for (const Ref<Image>& slot : slots) slot->object().SetActive(isActive);
    if (!isActive) return;
    // Level 1 at index 4 shows one star in the middle; level 1 at index 12 shows one earned star
    // and two empty ones. All three slots were switched on above, so only the outer two need
    // hiding.
    if (level == 1 && Index() < 9) {
        star1->object().SetActive(false);
        star3->object().SetActive(false);
        star2->sprite = spriteStar1;
        return;
    }
    for (int i = 0; i < 3; ++i) slots[static_cast<std::size_t>(i)]->sprite = i < level ? spriteStar1 : spriteStar2;
}

void StageNode::Tapped() {
    const int index = Index();
    // Comes before the flags, so a tap on stage 60 or later says that it is to come, whatever its
    // record holds.
    if (index > kLastStage) {
        Utils::ShowToast(texts().Get("map.coming-soon"));
        return;
    }
    if (isUnlock) {
        SoundManager::Play("ButtonClickSFX");
        EventManager::TriggerEvent(EventID::SceneWidget::OnClickFlag, index);
    } else if (isNotStar) {
        const StagePrefs* record = Record();
        Utils::ShowToast(texts().Format("map.needs-stars", record ? record->starCondition : 0));
    } else {
        Utils::ShowToast(texts().Get("map.stage-locked"), 480, 50);
    }
}

void BtnFlag::Show(Look look, int level) {
    switch (look) {
        case Look::Hidden:
        case Look::Locked: flag->sprite = spriteLock; break;
        case Look::Current: flag->sprite = spriteFlag0; break;
        case Look::Won: flag->sprite = level >= 3 ? spriteFlag3 : level == 2 ? spriteFlag2 : spriteFlag1; break;
    }
    // Follows the change of sprite, so that the size is taken from the new picture.
    flag->SetNativeSize();
}

void BtnFlag::ShowTutorial(int step, int stage) {
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    // Tutorial7, for example, shows its step only on the node with `idxLevel` 1; elsewhere the
    // call does nothing.
    if (idxLevel != stage || !hub) return;
    hub->tutorials.GetTutorial(step).Show(TutorialAction(*this, &BtnFlag::OnClickFlag), Ref<Object>(&object()),
                                          Vec2{120.f, 100.f});
}

void BtnFlag::Start() {
    StageNode::Start();
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    // `isUnlock` is fresh because the shared Start has just set it.
    if (!hub || !isUnlock) return;
    const Action tap = TutorialAction(*this, &BtnFlag::OnClickFlag);
    const Ref<Object> self(&object());
    // The lists carry on from the steps of ShowTutorial: 8 to 11 after 7, 20 to 22 after 19, 32 to
    // 34 after 31.
    if (idxLevel == 1) hub->tutorials.ShowWay({8, 9, 10, 11}, tap, self, Vec2{120.f, 100.f});
    if (idxLevel == 2) hub->tutorials.ShowWay({20, 21, 22}, tap, self, Vec2{120.f, 100.f});
    if (idxLevel == 3) hub->tutorials.ShowWay({32, 33, 34}, tap, self, Vec2{120.f, 100.f});
}

void BtnBoss::Start() {
    StageNode::Start();
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    if (idxBoss != 0 || !hub) return;
    const Action tap = TutorialAction(*this, &BtnBoss::OnClickBoss);
    hub->tutorials.GetTutorial(0).Show(tap, Ref<Object>(&object()), Vec2{120.f, 100.f});
    hub->tutorials.ShowWay({1, 2, 3}, tap, Ref<Object>(&object()), Vec2{120.f, 100.f});
}

Vec3 BtnFlag::MarkerPoint() const {
    return object().Position() - Vec3{0.f, kFlagMarkerDrop, 0.f};
}

void BtnBoss::Show(Look look, int /*level*/) {
    // Hidden and Locked share the grey; the stars won make no difference to a boss's picture.
    img_boss->color = look == Look::Current || look == Look::Won ? Color{1.f, 1.f, 1.f, 1.f} : kGreyed;
}

Vec3 BtnBoss::MarkerPoint() const {
    // Without a pivot the node's own position serves.
    return pivot ? pivot->Position() : object().Position();
}

}  // namespace tv
