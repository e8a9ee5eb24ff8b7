#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"

namespace tv {

struct AnimatorController;

/// Plays the clips of a controller's states on the named objects below its own, and moves between the states as its
/// parameters say. Stepped after the agents and trigger contacts, before the late updates.
///
/// The current state's clip poses the objects it keys (found by name once, below this object) from where they rested
/// when first posed; channels that no current clip keys go back to that rest. A clip's events call their method, with
/// its int, on every component of this object that has one, also while nothing is drawn. During an event the current
/// state is still that clip's, the last event included; a clip that is left, by a transition or `Play`, fires no
/// more events. At speed 0 a clip holds, and so do its events.
///
/// A trigger stays set until a transition consumes it; names that the controller lacks are ignored. Switching the
/// object off resets the states, the parameters and the layer weights.
class Animator final : public Component {
public:
    Asset<AnimatorController> controller;
    float speed = 1.f;
    bool unscaledTime = false;  ///< Plays on during a pause.

    ~Animator() override;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    /// A layer overrides those below it by its weight, in the channels that its state keys. Layer 0 weighs 1.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Enters the state at once, without crossfade, `normalizedTime` plays into its clip.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);
    bool IsInState(std::string_view state, int layer = 0) const;
    /// Empty without a controller.
    std::string_view CurrentState(int layer = 0) const;
    /// Plays of the current state's clip so far: 0.5 halfway through the first, 2 after two.
    float NormalizedTime(int layer = 0) const;

    /// Looks for the keyed objects again and takes their rest from where they stand.
    void Rebind() { bound_ = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    /// One object that the clips key.
    struct Binding {
        Ref<Object> object;
        Vec2 position{0.f};
        float rotation = 0.f;
        Vec2 scale{1.f};
        float artToLocal = 0.01f;  ///< Local units per unit of art.
        Color* color = nullptr;
        Ref<Component> colorOwner;
        std::uint16_t channels = 0;
    };

    struct LayerRun {
        int state = 0;
        double time = 0.0;     ///< Seconds into the clip; a looping clip's wrap round.
        double wrapped = 0.0;  ///< Seconds of the whole plays of a looping clip that `time` left behind.
        bool fresh = true;     ///< Nothing played yet: events at the very start still fire.
        float weight = 1.f;
        std::uint32_t entries = 0;  ///< Counts the states entered, so that an event can tell it was interrupted.
        int previous = -1;          ///< The state being faded out, if any.
        double previousTime = 0.0;
        float blend = 0.f, blended = 0.f;  ///< Seconds of the crossfade, and how many have passed.
    };

    /// Sizes the parameters and layers for the controller. False without one.
    bool Prepare();
    void Reset();
    void Bind();
    static void BindColor(Binding& binding, Object& target, bool own);
    void Advance(float seconds);
    bool TryTransitions(int layer);
    void Enter(int layer, int state, float blend, double time = 0.0);
    /// Plays on and fires the events passed. False if the clip was interrupted or the animator switched off.
    bool Run(int layer, double seconds);
    void Pose();
    int Parameter(std::string_view name, int type) const;
    void SetParameter(std::string_view name, int type, float value);

    const AnimatorController* prepared_ = nullptr;
    std::vector<float> parameters_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    std::vector<float> rest_;  ///< The pose with nothing keyed, by slot.
    std::int32_t slot_ = -1;
    bool bound_ = false;
};

}  // namespace tv
