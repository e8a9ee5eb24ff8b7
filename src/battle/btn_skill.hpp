#pragma once

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Button;
class Image;
class Text;
struct EventParam;

/// One hero skill button. A tap picks the skill and sends it to the hero as a command; a second tap, or a pick of
/// another skill, takes it back. The hero casts it, at once or once its foe is in reach, and answers with the
/// skill's cooldown, which the button then shows as a draining shade and the seconds left.
///
/// The button can be pressed only while none of these hold: it cools down, the hero lies dead, a silence or lock
/// on the hero blocks all skills, or the stage's mission does not allow this skill. Each of them ending frees the
/// button only if no other still holds.
class BtnSkill final : public Component {
public:
    static constexpr int kMissionNoSkills = 12;    ///< While it runs, taps do nothing.
    static constexpr int kMissionSomeSkills = 19;  ///< Only the skills it lists may be used.

    int type = 1;  ///< The hero skill this button stands for, 1 to 4.
    Ref<Button> button;
    Ref<Image> frame;
    Ref<Image> mask;        ///< Fill 1 unavailable, 0 ready.
    Ref<Text> txtCooldown;  ///< The whole seconds left of the cooldown; empty when none runs.
    Sprite normalFrame, pressFrame;
    bool isPicked = false;  ///< Picked, or cooling down.
    RoutineHandle ctCooldown;

    void OnEnable() override;
    void OnDisable() override;

    /// The tap, with the skill number; -1 only takes the pick back.
    void OnClickSkill(int typeSkill);
    void OnClickSkill1() { OnClickSkill(1); }

    void OnTriggerClickSkill(const EventParam& param);
    void OnTriggerBlockSkill(const EventParam& param);
    void OnTriggerUnblockSkill(const EventParam& param);
    void OnTriggerPlayerActive(const EventParam& param);
    void OnTriggerPlayerDead(const EventParam& param);

    /// The hero's answer: the skill was cast, and cools down for so many seconds.
    void StartCooldown(int seconds);
    bool IsCooling() const { return cooling_; }

private:
    /// Whether the stage's mission allows this skill.
    bool MissionAllows() const;
    /// Pressable when nothing holds it off.
    void Refresh();
    void SetFrame(const Sprite& sprite);
    void ShowSeconds(float left);

    bool cooling_ = false;
    bool dead_ = false;
    bool forbidden_ = false;
    int heroBlocks_ = 0;  ///< Silences and locks on the hero now running.
};

}  // namespace tv
