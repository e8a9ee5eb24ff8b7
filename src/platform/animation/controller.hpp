#pragma once

#include "platform/animation/clip.hpp"

namespace tv {

struct DecodeScope;

/// The states of an animator, the parameters that move it between them and the clips they play: a file in `rigs/`
/// that names the file of its clips. docs/content.md describes it.
struct AnimatorController {
    enum class ParameterType : std::uint8_t { Bool, Trigger, Float, Int };
    struct Parameter {
        std::string name;
        ParameterType type;
    };

    struct Condition {
        enum class Test : std::uint8_t { True, False, Greater, Less, Equal, NotEqual };
        int parameter = 0;
        Test test = Test::True;
        float value = 0.f;
    };

    struct Transition {
        int to = 0;
        int trigger = -1;  ///< Consumed when the transition is taken.
        std::vector<Condition> conditions;
        float exitTime = -1.f;  ///< In plays of the clip; none when negative.
        float blend = 0.f;      ///< Seconds of crossfade.
    };

    struct State {
        std::string name;
        const Clip* clip = nullptr;  ///< None poses nothing.
        std::vector<int> slots;      ///< The pose slot of each of the clip's columns.
        bool coversAll = false;      ///< The clip keys every channel that any clip of the controller keys.
        float speed = 1.f;
        std::vector<Clip::Event> events;  ///< The clip's and the state's own, by time.
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        int start = 0;
        float weight = 1.f;
        std::vector<State> states;
        std::vector<Transition> fromAny;  ///< Tried first; never into the current state.
    };

    std::shared_ptr<const ClipLibrary> library;
    std::vector<Parameter> parameters;
    /// The objects that the clips key, by name. A pose slot is a target's index times `kChannels` plus the channel.
    std::vector<std::string> targets;
    std::vector<std::uint16_t> channels;  ///< Of each target, the channels that any clip keys, by bit.
    std::vector<Layer> layers;

    /// -1 for none.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
};

/// Throws `ContentError`.
void Decode(const Node& node, AnimatorController& out, const DecodeScope& scope);

}  // namespace tv
