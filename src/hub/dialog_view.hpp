#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/object.hpp"
#include "state/data_assets.hpp"

namespace tv {

class Image;
class Rect;
class Text;

/// A reward line and how many times an equal one came, in the order of the first of them.
struct MergedReward {
    GameStruct::CardRerward line;
    int count = 1;

    int Amount() const { return line.num * count; }
};

/// Equal lines made one, with their count; lines without an icon, the empty slots of a list of fixed size, left out.
std::vector<MergedReward> MergeRewards(std::span<const GameStruct::CardRerward> lines);

/// The way a reward pop-up comes and goes, on game time: its panel `root` grows from nothing with a bounce while the
/// mask takes `color`, then the mask darkens to half; closing shrinks the panel away, clears the mask and removes the
/// whole pop-up. It takes no taps once it is closing.
class RewardPopUp : public Component {
public:
    /// The full-screen shade behind the panel.
    Ref<Image> panel;
    Color color{0.04f, 0.06f, 0.12f, 0.f};
    Ref<Rect> root;

    void OnCreate() override;
    void OnEnable() override;

    /// The close button.
    void OnClickExit();

protected:
    /// When the panel has grown in.
    virtual void OnGrown() {}
    /// When the panel has shrunk away, just before the pop-up goes.
    virtual void OnGone() {}

private:
    void FadeMask(float alpha, Action then);

    Vec2 scale_{1.f};
    Ref<Object> shield_;
    bool closing_ = false;
};

/// The reward pop-up: the rewards' icons in a row over one line that tells them with their amounts. It only shows:
/// whatever builds the lines has paid them already. Also the arena's rank reward, with its two counts.
class Dialog_View final : public RewardPopUp {
public:
    /// Where a first-time guide would point.
    Ref<Rect> tfCloseButton;
    /// The line of text, made under `parent`.
    Template txtViewBottom;
    Ref<Object> parent;
    /// The row of icons.
    Ref<Object> parentGroup;
    /// The arena's rank reward only.
    Ref<Text> countDiamondTxt, countPVPTxt;

    /// The lines merged; the text reads "Diamond x20. Hero Soul x1. ".
    void InitReward(std::span<const GameStruct::CardRerward> lines);
    /// One line, which must have an icon; the text reads "Diamond x20".
    void InitReward(const GameStruct::CardRerward& line);
    void SettingPVPView(int countDiamond, int countPVP);

    /// What the text line tells of the merged lines.
    static std::string Telling(std::span<const MergedReward> rewards);

protected:
    void OnGrown() override;
    void OnGone() override;

private:
    void AddIcon(const Template& icon);
    void AddText(const std::string& text);
};

/// The list pop-up for a long draw: each reward's icon with its own amount under it.
class Dialog_List_View final : public RewardPopUp {
public:
    /// The amount under each icon.
    Template txtViewBottom;
    Ref<Object> parentGroup;

    void InitReward(std::span<const GameStruct::CardRerward> lines);
};

/// Makes a pop-up from `ui/Dialog_View` under `canvas` and gives it the lines.
Ref<Dialog_View> ShowRewards(std::span<const GameStruct::CardRerward> lines, Ref<Object> canvas);

}  // namespace tv
