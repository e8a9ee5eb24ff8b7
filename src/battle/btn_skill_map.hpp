#pragma once

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Button;
class Image;
struct EventParam;

/// A support skill's button. A tap picks the skill and the next tap on the field places it; the battle camera then
/// hands back the skill's cooldown, which the button's mask drains through before it can be used again. A second tap
/// on a picked button, or a pick of another support skill, cancels the pick. Taps do nothing while a mission forbids
/// support skills.
class BtnSkillMap final : public Component {
public:
    static constexpr int kMissionNoSupport = 14;

    Ref<Button> button;
    Ref<Image> frame;
    Ref<Image> mask;  ///< The cooldown's shade: fill 1 unavailable, 0 ready.
    Sprite normalFrame, pressFrame;
    bool isPicked = false;  ///< Picked, or cooling down.

    void OnEnable() override;
    void OnDisable() override;

    /// The tap; content passes the support skill's index 0 to 3.
    void OnClickSkill(int typeSkill);
    void OnTriggerClickSkill(const EventParam& param);
    void OnTriggerBlockSkill(const EventParam& param);
    void OnTriggerUnblockSkill(const EventParam& param);

private:
    /// Called by the camera when the skill is placed, with its cooldown in seconds.
    void StartCooldown(int seconds);
    void SetInteractable(const EventParam& param, bool on);
};

}  // namespace tv
