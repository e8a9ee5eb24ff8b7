/*
 * Reads an animator's states, parameters and transitions and resolves every name in them to an
 * index or a clip pointer, failing at the node where a name is unknown. The order of reading
 * matters: the clip library, the default blend and the parameters come before the layers, and
 * within a layer all state names come before the bodies of the states. When every state has its
 * clip, a last pass numbers the pose slots across the whole controller, so that clips with
 * different tracks can share one pose.
 */
#include "platform/animation/controller.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/content/content.hpp"
#include "platform/content/decode.hpp"

namespace tv {

namespace {

using Controller = AnimatorController;

// The whole word must be a number: `2` passes, `2s` fails.
float ParseNumber(const Node& where, const std::string& word) {
    float number = 0.f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc{} || end != word.data() + word.size()) where.Fail("expected a number, not '" + word + "'");
    return number;
}

Controller::ParameterType ParseType(const Node& node) {
    const std::string& type = node.Text();
    if (type == "bool") return Controller::ParameterType::Bool;
    if (type == "trigger") return Controller::ParameterType::Trigger;
    if (type == "float") return Controller::ParameterType::Float;
    if (type == "int") return Controller::ParameterType::Int;
    node.Fail("expected bool, trigger, float or int");
}

// The index is the state's place in its layer, so the layer must already hold its states when a
// transition or `start` is resolved.
int FindState(const Node& where, const Controller::Layer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    where.Fail("unknown state '" + name + "'");
}

int FindParameter(const Node& where, const Controller& controller, const std::string& name) {
    const int found = controller.FindParameter(name);
    if (found < 0) where.Fail("unknown parameter '" + name + "'");
    return found;
}

/// `STATE [on TRIGGER] [if CONDITION [and CONDITION]...] [after PLAYS] [blend SECONDS]`, where a condition is
/// `BOOL`, `!BOOL` or `NUMBER OP VALUE` with OP one of `>`, `<`, `==`, `!=`.
Controller::Transition ParseTransition(const Node& node, const Controller& controller, const Controller::Layer& layer,
                                       float blend) {
    // Words are split at white space alone, so a comparison needs its spaces: `speed>2` would be
    // looked up as the name of a parameter.
    std::vector<std::string> words;
    std::istringstream text(node.Text());
    for (std::string word; text >> word;) words.push_back(word);
    if (words.empty()) node.Fail("expected a state");
    Controller::Transition transition{.to = FindState(node, layer, words[0]), .blend = blend};
    std::size_t at = 1;
    // Takes the next word or fails, so a clause cut short, such as `blend` with no number, is
    // reported and never read past the end.
    const auto next = [&]() -> const std::string& {
        if (at >= words.size()) node.Fail("the transition ends too soon");
        return words[at++];
    };
    using Type = Controller::ParameterType;
    using Test = Controller::Condition::Test;
    // Clauses may come in any order, and `if` and `and` do the same thing: each adds one
    // condition. `walk if run and speed > 2 blend 0.2` gives two conditions, `run` true and
    // `speed` greater than 2, and a blend of 0.2. A repeated `on`, `after` or `blend` replaces the
    // earlier one.
    while (at < words.size()) {
        const std::string& word = next();
        if (word == "on") {
            transition.trigger = FindParameter(node, controller, next());
            if (controller.parameters[transition.trigger].type != Type::Trigger) node.Fail("'on' takes a trigger");
        } else if (word == "if" || word == "and") {
            // A copy, since the `!` is cut off before the lookup.
            std::string name = next();
            const bool negated = name.starts_with('!');
            if (negated) name.erase(0, 1);
            Controller::Condition condition{.parameter = FindParameter(node, controller, name)};
            const Type type = controller.parameters[condition.parameter].type;
            // Looks at the next word without taking it: an operator makes this a comparison, and
            // anything else belongs to the next clause.
            const bool compares =
                at < words.size() && (words[at] == ">" || words[at] == "<" || words[at] == "==" || words[at] == "!=");
            if (compares) {
                if (negated || (type != Type::Float && type != Type::Int)) node.Fail("only numbers are compared");
                const std::string& op = next();
                condition.test = op == ">"    ? Test::Greater
                                 : op == "<"  ? Test::Less
                                 : op == "==" ? Test::Equal
                                              : Test::NotEqual;
                condition.value = ParseNumber(node, next());
            } else {
                // A name on its own is a yes or no test, so numbers and triggers are refused here;
                // a trigger goes with `on`.
                if (type != Type::Bool) node.Fail("'" + name + "' is not a bool; compare it with a number");
                condition.test = negated ? Test::False : Test::True;
            }
            transition.conditions.push_back(condition);
        } else if (word == "after") {
            // A negative exit time means none, so a negative number becomes 0, and `after 0` still
            // counts as given in the check below.
            transition.exitTime = std::max(0.f, ParseNumber(node, next()));
        } else if (word == "blend") {
            transition.blend = std::max(0.f, ParseNumber(node, next()));
        } else {
            node.Fail("unexpected '" + word + "'");
        }
    }
    if (transition.trigger < 0 && transition.conditions.empty() && transition.exitTime < 0.f) {
        node.Fail("a transition needs 'on', 'if' or 'after'");
    }
    return transition;
}

// The pointer leads into the library that the controller shares, which has to be loaded first and
// stay with the controller for as long as its states are used.
const Clip* FindClip(const Node& node, const Controller& controller) {
    const Clip* clip = controller.library->Find(node.Text());
    if (!clip) node.Fail("unknown clip '" + node.Text() + "'");
    return clip;
}

/// A clip's name, or the fields of a state.
void ParseState(const Node& node, Controller& controller, Controller::Layer& layer, Controller::State& state,
                float blend) {
    // The short form, `walk: walk`. Speed keeps its default and the state has no transitions of
    // its own; it is left only through those of the layer's `any`.
    if (node.IsScalar()) {
        state.clip = FindClip(node, controller);
        state.events = state.clip->events;
        return;
    }
    // Found before the other fields are read, because the state's events need the clip's length
    // for `end` and for their range, wherever `clip` stands in the map.
    if (const Node* clip = node.Find("clip")) state.clip = FindClip(*clip, controller);
    // The clip's events go in first, and the sort below is stable, so at equal times they come
    // before the state's own.
    if (state.clip) state.events = state.clip->events;
    const DecodeScope scope;
    for (const Node& item : node.Map()) {
        if (item.key == "clip") continue;
        if (item.key == "speed") {
            Decode(item, state.speed, scope);
        } else if (item.key == "events") {
            if (!state.clip) item.Fail("a state without a clip has no events");
            for (const Node& event : item.List()) state.events.push_back(ParseEvent(event, state.clip->length));
        } else if (item.key == "go") {
            for (const Node& go : item.List())
                state.transitions.push_back(ParseTransition(go, controller, layer, blend));
        } else {
            item.Fail("unknown field '" + item.key + "'");
        }
    }
    std::ranges::stable_sort(state.events, {}, &Clip::Event::time);
}

/// Gives every column of every state's clip its pose slot.
void PlaceTracks(Controller& controller) {
    // The first pass collects the targets and gives out slots. A target's index never changes once
    // given, so slots handed out early stay right as the list grows. With 10 channels, Rotation
    // (2) of target 2 gets slot 2 * 10 + 2 = 22 and sets bit 2 of that target's channels.
    for (Controller::Layer& layer : controller.layers) {
        for (Controller::State& state : layer.states) {
            if (!state.clip) continue;
            for (const Clip::Track& track : state.clip->tracks) {
                auto found = std::ranges::find(controller.targets, track.target);
                if (found == controller.targets.end()) {
                    controller.targets.push_back(track.target);
                    controller.channels.push_back(0);
                    // Adding a target may move the list, which makes the old iterator invalid.
                    found = controller.targets.end() - 1;
                }
                const auto target = static_cast<int>(found - controller.targets.begin());
                controller.channels[target] |= 1u << static_cast<int>(track.channel);
                state.slots.push_back(target * kChannels + static_cast<int>(track.channel));
            }
        }
    }
    // Needs a pass of its own, since the channels are complete only after the last clip of the
    // last layer.
    for (Controller::Layer& layer : controller.layers) {
        for (Controller::State& state : layer.states) {
            std::vector<std::uint16_t> keyed(controller.targets.size(), 0);
            // Undoes the slot number: 22 / 10 is the target and 22 % 10 the channel. A state
            // without a clip has no slots, so it covers all only when the controller keys nothing.
            for (const int slot : state.slots) keyed[slot / kChannels] |= 1u << (slot % kChannels);
            state.coversAll = keyed == controller.channels;
        }
    }
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A layer out of range gives -1, like an unknown name.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Decode(const Node& node, AnimatorController& out, const DecodeScope& scope) {
    // Starts afresh, so that nothing from an earlier decode stays in the lists that are appended
    // to below.
    out = {};
    const Node& clips = node.At("clips");
    // Asked before loading, so that the error points at the `clips` field of this controller.
    if (!content().Has(clips.Text())) clips.Fail("unknown clips '" + clips.Text() + "'");
    out.library = ClipLibrary::Load(clips.Text());
    // The default for each transition that has no `blend` of its own; without the field, changes
    // are immediate.
    float blend = 0.f;
    if (const Node* given = node.Find("blend")) Decode(*given, blend, scope);
    for (const Node& item : node.Map()) {
        if (item.key != "clips" && item.key != "blend" && item.key != "parameters" && item.key != "layers" &&
            item.key != "extends") {
            item.Fail("unknown field '" + item.key + "'");
        }
    }
    // Comes before the layers, because conditions and triggers are looked up among these
    // parameters.
    for (const Node& parameter : node.At("parameters").Map())
        out.parameters.push_back({parameter.key, ParseType(parameter)});

    const Node& layers = node.At("layers");
    if (layers.Map().empty()) layers.Fail("a controller needs a layer");
    for (const Node& item : layers.Map()) {
        // The reference holds for this turn only, since adding the next layer may move the list.
        Controller::Layer& layer = out.layers.emplace_back(Controller::Layer{.name = item.key});
        // All names go in before any state is read, so that a transition can lead to a state
        // further down or back to its own.
        for (const Node& state : item.At("states").Map()) layer.states.push_back({.name = state.key});
        if (layer.states.empty()) item.Fail("a layer needs a state");
        for (const Node& field : item.Map()) {
            if (field.key == "states") {
                for (std::size_t i = 0; i < field.Map().size(); ++i) {
                    // The states were added in the order of this map, so the same index gives a
                    // state's node and its entry.
                    ParseState(field.Map()[i], out, layer, layer.states[i], blend);
                }
            } else if (field.key == "start") {
                // Without this field the layer starts in its first state.
                layer.start = FindState(field, layer, field.Text());
            } else if (field.key == "weight") {
                Decode(field, layer.weight, scope);
            } else if (field.key == "any") {
                for (const Node& go : field.List()) layer.fromAny.push_back(ParseTransition(go, out, layer, blend));
            } else {
                field.Fail("unknown field '" + field.key + "'");
            }
        }
    }
    // Last, since it goes through the clips of every state in every layer.
    PlaceTracks(out);
}

}  // namespace tv
