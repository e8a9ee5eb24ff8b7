#pragma once

#include "platform/scene/object.hpp"
#include "platform/scene/routine.hpp"
#include "platform/ui/graphic.hpp"

namespace tv {

class Animator;

/// A unit's drawing standing in a screen of UI, moved by its rig's fighter: it runs on the spot for 3 s, strikes
/// once, waits `delay` and begins again, for as long as it is on. Its feet stand at the bottom middle of its
/// rectangle, `scale` units of UI to a unit of art.
class SoldierPreview final : public Graphic {
public:
    Ref<Animator> animator;
    float delay = 1.5f;
    float scale = 1.f;

    void OnEnable() override;
    void Paint(const UiBrush& brush) const override;

    /// A figure of unit `id` filling `parent`; none when the unit has no drawing yet.
    static Ref<SoldierPreview> Make(Object& parent, int id, float scale);

    // The fighter's clips call these; a figure only shows the moves.
    void EventAttack() {}
    void TriggerAttack1() {}
    void TriggerAttack2() {}
    void TriggerAttack3() {}
    void TriggerSkill1() {}
    void TriggerSkill2() {}
    void TriggerSkill3() {}
    void OnAnimationStart() {}
    void OnAnimationEnd() {}
    void EventDeadComplete(int) {}

private:
    Routine Show();
};

}  // namespace tv
