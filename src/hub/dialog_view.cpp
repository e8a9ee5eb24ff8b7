/*
 * Builds the reward pop-ups and animates them in and out. RewardPopUp chains its steps through
 * tween completions: opening grows the panel, then starts darkening the mask and calls OnGrown;
 * closing shrinks the panel, clears the mask, calls OnGone and destroys the object. Dialog_View
 * fills one row of icons and one line of text, Dialog_List_View an amount under each icon, and
 * both join a list of lines through MergeRewards first. Nothing here pays a reward.
 */
#include "hub/dialog_view.hpp"

#include <algorithm>

#include "hub/scene_widget.hpp"
#include "hub/standard_dialog.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_COMPONENT(RewardPopUp, Component, panel, color, root, OnClickExit)
TV_COMPONENT(Dialog_View, RewardPopUp, tfCloseButton, txtViewBottom, parent, parentGroup, countDiamondTxt, countPVPTxt)
TV_COMPONENT(Dialog_List_View, RewardPopUp, txtViewBottom, parentGroup)

namespace {

constexpr float kScale = 0.5f, kFade = 0.5f, kShade = 0.5f;
/// How far under its icon the list pop-up puts an amount, in units of UI.
constexpr float kAmountBelow = 70.f;

Ref<Object> Place(const Template& what, const Ref<Object>& under) {
    const Ref<Object> made = what.Instantiate(under);
    made->SetActive(true);
    return made;
}

}  // namespace

std::vector<MergedReward> MergeRewards(std::span<const GameStruct::CardRerward> lines) {
    std::vector<MergedReward> merged;
    for (const GameStruct::CardRerward& line : lines) {
        // Equality is CardRerward's own, and the count multiplies the line's amount: three equal
        // lines of 5 become one entry whose Amount() is 15.
        const auto same = std::ranges::find_if(merged, [&](const MergedReward& entry) { return entry.line == line; });
        if (same != merged.end()) {
            ++same->count;
        } else {
            merged.push_back({line, 1});
        }
    }
    std::erase_if(merged, [](const MergedReward& entry) { return !entry.line.gameObject; });
    return merged;
}

void RewardPopUp::OnCreate() {
    // Taken before OnEnable sets the scale to zero, since this is the size the panel has to grow
    // back to.
    scale_ = root->object().localScale;
    shield_ = MakeTapShield(object());
}

void RewardPopUp::OnEnable() {
    // Stops tweens left from an earlier showing, whose completion could otherwise hide or destroy
    // the pop-up now opening.
    Tween::KillAll(*this);
    closing_ = false;
    shield_->SetActive(false);
    root->object().SetActive(true);
    panel->color = color;
    root->object().SetLocalScale(Vec2{0.f});
    const Ref<Object> grown(&root->object());
    const Vec2 to = scale_;
    Tween::Value(*this, 0.f, 1.f, kScale,
                 [grown, to](float t) {
                     if (grown) grown->SetLocalScale(to * t);
                 })
        .SetEase(Ease::OutBounce)
        .OnComplete([this] {
            FadeMask(kShade, {});
            OnGrown();
        });
}

void RewardPopUp::OnClickExit() {
    // A second tap must not start the closing again, which would lead to OnGone and Destroy a
    // second time.
    if (closing_) return;
    closing_ = true;
    shield_->SetActive(true);
    // Stops a growth still running together with its completion, so OnGrown does not follow a
    // close. The shrink then starts from the current scale: closed at half size, the panel goes
    // from half to nothing without a jump.
    Tween::KillAll(*this);
    const Ref<Object> shrunk(&root->object());
    const Vec2 from = shrunk->localScale;
    Tween::Value(*this, 1.f, 0.f, kScale,
                 [shrunk, from](float t) {
                     if (shrunk) shrunk->SetLocalScale(from * t);
                 })
        .SetEase(Ease::InBack)
        .OnComplete([this] {
            root->object().SetActive(false);
            root->object().SetLocalScale(scale_);
            // OnGone waits until the mask has cleared and runs before Destroy, while the object
            // and its members still exist.
            FadeMask(0.f, [this] {
                OnGone();
                object().Destroy();
            });
        });
}

void RewardPopUp::FadeMask(float alpha, Action then) {
    const Ref<Image> shade = panel;
    // Starts from the mask's present alpha, so closing during the darkening fades back from
    // wherever it had got to.
    Tween fade = Tween::Value(*this, shade->color.a, alpha, kFade, [shade](float a) {
        if (shade) shade->color.a = a;
    });
    if (then) fade.OnComplete(std::move(then));
}

void Dialog_View::OnGrown() {
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    if (!hub || !tfCloseButton) return;
    for (const int step : {14, 25}) {
        if (Tutorials::IsComplete(step)) continue;
        // Steps 14 and 25 come right after the guide's silver and gold chests; the action is the
        // ordinary OnClickExit, so the guide closes the pop-up with the same animation.
        hub->tutorials.GetTutorial(step).Show(TutorialAction(*this, &RewardPopUp::OnClickExit),
                                              Ref<Object>(&tfCloseButton->object()), Vec2{280.f, 100.f});
    }
}

void Dialog_View::OnGone() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
        hub->ShowTutorial15();
        hub->ShowTutorial26();
    }
}

std::string Dialog_View::Telling(std::span<const MergedReward> rewards) {
    std::string told;
    for (const MergedReward& reward : rewards) told += reward.line.name + " x" + std::to_string(reward.Amount()) + ". ";
    return told;
}

void Dialog_View::InitReward(std::span<const GameStruct::CardRerward> lines) {
    const std::vector<MergedReward> rewards = MergeRewards(lines);
    for (const MergedReward& reward : rewards) AddIcon(reward.line.gameObject);
    AddText(Telling(rewards));
}

void Dialog_View::InitReward(const GameStruct::CardRerward& line) {
    if (!line.gameObject) {
        Log::Fault("A reward of one line needs its icon: " + line.name);
        return;
    }
    AddIcon(line.gameObject);
    AddText(line.name + " x" + std::to_string(line.num));
}

void Dialog_View::SettingPVPView(int countDiamond, int countPVP) {
    countDiamondTxt->text = "x" + std::to_string(countDiamond);
    countPVPTxt->text = "x" + std::to_string(countPVP);
}

void Dialog_View::AddIcon(const Template& icon) {
    Place(icon, parentGroup);
}

void Dialog_View::AddText(const std::string& text) {
    // Makes a new line at each call and replaces none, so a second InitReward on the same pop-up
    // would add to the first.
    Place(txtViewBottom, parent)->Get<Text>()->text = text;
}

void Dialog_List_View::InitReward(std::span<const GameStruct::CardRerward> lines) {
    for (const MergedReward& reward : MergeRewards(lines)) {
        const Ref<Object> icon = Place(reward.line.gameObject, parentGroup);
        // Placed under the icon itself and not under the group, so the amount moves with its icon.
        const Ref<Object> amount = Place(txtViewBottom, icon);
        amount->Get<Rect>()->position.y -= kAmountBelow;
        amount->Get<Text>()->text = "x" + std::to_string(reward.Amount());
    }
}

Ref<Dialog_View> ShowRewards(std::span<const GameStruct::CardRerward> lines, Ref<Object> canvas) {
    const Ref<Object> made = Template::Load("ui/Dialog_View").Instantiate(canvas);
    const Ref<Dialog_View> view = made->Get<Dialog_View>();
    view->InitReward(lines);
    return view;
}

}  // namespace tv
