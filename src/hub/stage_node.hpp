#pragma once

#include <vector>

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Image;
struct StagePrefs;

/// A stage's node on the world map, set up once from the stage's stored record when it first runs:
///
/// - not unlocked: hidden, with its path dots;
/// - unlocked but the player has too few stars in all: shown locked, without stars or dots;
/// - playable and not yet won: the current stage, whose marker point is raised with `EventID::SceneWidget::OnFlag`;
/// - won: its stars and the dots of the path leading to it.
///
/// A tap on a playable node raises `EventID::SceneWidget::OnClickFlag` with its index; other taps only say why not.
class StageNode : public Component {
public:
    /// The path dots that lead to the node.
    std::vector<Ref<Object>> dots;
    Ref<Image> star1, star2, star3;
    /// An earned star; an empty one.
    Sprite spriteStar1, spriteStar2;
    bool isUnlock = false, isNotStar = false;

    /// Stages past this one are yet to come.
    static constexpr int kLastStage = 59;

    void Start() override;

    virtual int Index() const = 0;
    /// The three slots, shown when `isActive`: the stars won of three; a won stage below index 9, which has no
    /// missions, shows its single star in the middle slot.
    void SetStar(bool isActive, int level);

protected:
    enum class Look { Hidden, Locked, Current, Won };
    /// Dresses the node's picture; `level` is the stars won.
    virtual void Show(Look look, int level) = 0;
    /// Where the current stage's marker goes.
    virtual Vec3 MarkerPoint() const = 0;
    /// The node's tap, shared by both kinds of node.
    void Tapped();

private:
    const StagePrefs* Record() const;
    void ShowDots(bool shown);
};

/// The node of an ordinary stage: a flag whose picture tells locked, current and the stars won.
class BtnFlag final : public StageNode {
public:
    int idxLevel = 0;
    Ref<Image> flag;
    Sprite spriteLock, spriteFlag0, spriteFlag1, spriteFlag2, spriteFlag3;

    int Index() const override { return idxLevel; }
    void OnClickFlag() { Tapped(); }
    /// The way back to the lesson of the second, third or fourth stage, when the game was closed in its middle.
    void Start() override;
    /// The guide's way to the second, third and fourth stages; each asks only on its own stage's node.
    void Tutorial7() { ShowTutorial(7, 1); }
    void Tutorial19() { ShowTutorial(19, 2); }
    void Tutorial31() { ShowTutorial(31, 3); }

protected:
    void Show(Look look, int level) override;
    Vec3 MarkerPoint() const override;

private:
    void ShowTutorial(int step, int stage);
};

/// The node of a boss stage: the boss's picture, in full colour once playable and greyed before.
class BtnBoss final : public StageNode {
public:
    int idxBoss = 0;
    Ref<Image> img_boss;
    /// The point that stands for the node on the map.
    Ref<Object> pivot;

    int Index() const override { return idxBoss; }
    void OnClickBoss() { Tapped(); }
    /// The first stage's node is where the guide begins.
    void Start() override;

protected:
    void Show(Look look, int level) override;
    Vec3 MarkerPoint() const override;
};

}  // namespace tv
