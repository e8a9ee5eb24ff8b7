/*
 * Runs state machines over animation clips and writes the mixed result onto scene objects. A
 * system of the world holds the enabled animators and advances them in its step: the controller is
 * prepared, the targets are bound, each layer tries its transitions, plays on and tries again, and
 * then all layers are mixed into one pose. Poses are flat float arrays with `kChannels` slots per
 * target, a layout shared by the rest pose, the scratch buffers and the slots of a state. Event
 * handlers run in the middle of a step and may switch the animator off or enter another state, so
 * playback checks for both after each event.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/animation/controller.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace tv {

TV_COMPONENT(Animator, Component, controller, speed, unscaledTime)

namespace {

using Controller = AnimatorController;
using ParameterType = Controller::ParameterType;

/// Sums of frame steps fall this far short of round plays.
constexpr double kSlack = 1e-6;

int Lane(Channel channel) {
    return static_cast<int>(channel);
}

std::uint16_t Bit(Channel channel) {
    return static_cast<std::uint16_t>(1u << Lane(channel));
}

const std::uint16_t kColor = Bit(Channel::Red) | Bit(Channel::Green) | Bit(Channel::Blue) | Bit(Channel::Alpha);

// Zero also stands for a state without a clip; code that counts plays then takes it as one
// finished play.
double Length(const Controller::State& state) {
    return state.clip ? state.clip->length : 0.0;
}

/// Adds a state's clip at `time` into a pose: over it by `weight`, or into a weighted sum when `weights` is given.
void Sample(const Controller::State& state, double time, float weight, float* pose, float* weights = nullptr) {
    // The caller must know that the state has a clip.
    const Clip& clip = *state.clip;
    const std::size_t columns = clip.tracks.size();
    if (columns == 0) return;
    const Clip::Place place = clip.Locate(time);
    const float* now = &clip.samples[place.row * columns];
    // The last row has no successor, so it is mixed with itself instead of reading past the
    // samples.
    const float* next = place.row + 1 < clip.Rows() ? now + columns : now;
    for (std::size_t c = 0; c < columns; ++c) {
        const float value = now[c] + (next[c] - now[c]) * place.toNext;
        const int slot = state.slots[c];
        // Two clips can add to the same slot here. The weights tell the caller how much of each
        // slot is covered and how much is left for the rest pose.
        if (weights) {
            pose[slot] += value * weight;
            weights[slot] += weight;
        } else {
            // At full weight the slot is overwritten without being read, so `Pose` need not fill
            // it first when one clip covers everything.
            pose[slot] = weight >= 1.f ? value : Mix(pose[slot], value, weight);
        }
    }
}

}  // namespace

/// Steps every live animator once a frame.
class AnimationSystem final : public System {
public:
    AnimationSystem() : System(Phase::Animation) {}

    void Step() override {
        const float scaled = Time::Delta(), real = Time::kStep;
        const std::size_t count = animators_.size();  // those switched on meanwhile start next frame
        // Goes by index because an event may enable another animator, and the list may then move
        // its storage as it grows. One disabled meanwhile leaves a null, which is passed over.
        for (std::size_t i = 0; i < count; ++i) {
            if (Animator* animator = animators_[i]) animator->Advance(animator->unscaledTime ? real : scaled);
        }
        if (gaps_) {
            // Closing the gaps waits until the loop is over, since it shifts entries. With A,
            // null, C the list becomes A, C, and the slot of C must change from 2 to 1 or `Leave`
            // would clear the wrong entry.
            std::erase(animators_, nullptr);
            for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->slot_ = static_cast<std::int32_t>(i);
            gaps_ = false;
        }
    }

    void Join(Animator& animator) {
        // The slot is the animator's index in the list, so leaving needs no search.
        animator.slot_ = static_cast<std::int32_t>(animators_.size());
        animators_.push_back(&animator);
    }

    void Leave(Animator& animator) {
        // A slot of -1 means not in the list, so leaving twice does nothing.
        if (animator.slot_ < 0) return;
        animators_[animator.slot_] = nullptr;
        animator.slot_ = -1;
        gaps_ = true;
    }

private:
    std::vector<Animator*> animators_;
    bool gaps_ = false;
};

Animator::~Animator() = default;

void Animator::OnEnable() {
    world().Use<AnimationSystem>().Join(*this);
}

void Animator::OnDisable() {
    world().Use<AnimationSystem>().Leave(*this);
    Reset();
}

bool Animator::Prepare() {
    const Controller* wanted = controller.get();
    // The usual case: the same controller as before, so parameters and layers keep their values.
    // Calling this before every use is therefore cheap.
    if (prepared_ == wanted) return wanted != nullptr;
    // Another controller takes the objects' rest from where they stand: put them back at the old one's first.
    for (std::size_t t = 0; t < bindings_.size() && bound_; ++t) {
        Object* target = bindings_[t].object.get();
        // The animator's own object stays where it stands; only the objects below it are put back.
        if (!target || target == &object()) continue;
        target->SetLocalPosition(bindings_[t].position);
        target->SetLocalRotation(bindings_[t].rotation);
        target->SetLocalScale(bindings_[t].scale);
    }
    // Set before `Reset`, which takes its sizes and start states from it. With no controller both
    // lists become empty.
    prepared_ = wanted;
    bound_ = false;
    Reset();
    return wanted != nullptr;
}

void Animator::Reset() {
    parameters_.assign(prepared_ ? prepared_->parameters.size() : 0, 0.f);
    layers_.resize(prepared_ ? prepared_->layers.size() : 0);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // The count goes on across a reset, so a `Run` that is waiting for an event handler sees
        // that its clip was left, even if the start state is the one it was playing.
        const std::uint32_t entries = layers_[i].entries + 1;
        layers_[i] = {.state = prepared_->layers[i].start, .weight = prepared_->layers[i].weight, .entries = entries};
    }
}

namespace {

/// The puppet that `target` is a part of, if any.
Ref<Puppet> PuppetOf(const Object& target) {
    // The search starts at the parent, so a puppet on the target itself is not taken for the one
    // it is a part of.
    const Ref<Object> parent = target.Parent();
    Ref<Puppet> puppet = parent ? parent->GetInParents<Puppet>() : Ref<Puppet>{};
    return puppet && puppet->PartIndex(target) >= 0 ? puppet : Ref<Puppet>{};
}

}  // namespace

/// A part's own tint; for the animator's object, the tint of its puppet; else the colour of a renderer.
void Animator::BindColor(Binding& binding, Object& target, bool own) {
    if (own) {
        if (auto puppet = target.GetInChildren<Puppet>(Search::All)) {
            // This points into the component, so a reference to the owner is kept beside it, and
            // `Pose` writes the colour only while that reference holds.
            binding.color = &puppet->tint;
            binding.colorOwner = puppet;
            return;
        }
    } else if (auto puppet = PuppetOf(target)) {
        binding.color = &puppet->PartTint(puppet->PartIndex(target));
        binding.colorOwner = puppet;
        return;
    }
    if (auto renderer = target.Get<Renderer>()) {
        binding.color = &renderer->color;
        binding.colorOwner = renderer;
    }
}

void Animator::Bind() {
    // Done at the first step after a change of controller or a `Rebind`, not on enabling.
    // Switching the object off and on keeps the bindings and their rest.
    bound_ = true;
    const Controller& rig = *prepared_;
    bindings_.assign(rig.targets.size(), {});
    rest_.assign(rig.targets.size() * kChannels, 1.f);  // scales, visibility and colour
    for (std::size_t t = 0; t < rig.targets.size(); ++t) {
        float* rest = &rest_[t * kChannels];
        // Position and rotation are keyed as offsets added to the bound values, so they rest at 0.
        // Scale is a factor and rests at 1.
        rest[Lane(Channel::X)] = rest[Lane(Channel::Y)] = rest[Lane(Channel::Rotation)] = 0.f;

        const bool own = rig.targets[t] == ".";
        Object* target = own ? &object() : object().Descendant(rig.targets[t]).get();
        // Its slots stay in the arrays, so the indices of later targets still fit, and the empty
        // reference makes `Pose` skip it.
        if (!target) continue;  // a part that this drawing does without
        Binding& binding = bindings_[t];
        binding.object = target;
        binding.channels = rig.channels[t];
        binding.position = target->localPosition;
        binding.rotation = target->localRotation;
        binding.scale = target->localScale;
        rest[Lane(Channel::Visible)] = target->IsActiveSelf() ? 1.f : 0.f;
        // Parts of a puppet move in the units of its sheet. Other objects keep the default factor
        // of 0.01, so a keyed X of 50 shifts them by 0.5.
        if (auto puppet = own ? Ref<Puppet>{} : PuppetOf(*target); puppet && puppet->Sheet()) {
            binding.artToLocal = puppet->Sheet()->scale / kPixelsPerUnit;
        }
        if (binding.channels & kColor) BindColor(binding, *target, own);
        if (binding.color) {
            const Color c = *binding.color;
            rest[Lane(Channel::Red)] = c.r;
            rest[Lane(Channel::Green)] = c.g;
            rest[Lane(Channel::Blue)] = c.b;
            rest[Lane(Channel::Alpha)] = c.a;
        }
    }
}

void Animator::Advance(float seconds) {
    if (!Prepare()) return;
    if (!bound_) Bind();
    // A negative speed counts as 0. Transitions are tried even then, so a trigger can leave a clip
    // that is being held.
    const double step = static_cast<double>(seconds) * std::max(0.f, speed);
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        // Tried before playing so that parameters set since the last step count at once, and again
        // afterwards so that an exit time reached in this step does not wait for the next.
        TryTransitions(layer);
        if (!Run(layer, step)) {
            // A handler ended the clip. If it switched the animator off, the step stops without
            // posing; if it entered another state, that state starts playing in the next step and
            // the other layers go on.
            if (!IsLive()) return;
            continue;
        }
        TryTransitions(layer);
    }
    Pose();
}

bool Animator::TryTransitions(int layer) {
    const LayerRun& run = layers_[layer];
    const Controller::Layer& rig = prepared_->layers[layer];
    const Controller::State& state = rig.states[run.state];
    if (rig.fromAny.empty() && state.transitions.empty()) return false;
    const double length = Length(state);
    // Whole plays count too: a clip of 2 s with 4 s wrapped and 1 s into the current play gives
    // 2.5. A state without length counts as played once, so an exit time of up to 1 passes
    // immediately.
    const double plays = length > 0.0 ? (run.wrapped + run.time) / length : 1.0;
    const auto passes = [&](const Controller::Transition& go) {
        // A negative exit time means that there is no wait. The slack lets an exit time of 1 pass
        // although the summed steps came to a hair less.
        if (go.exitTime >= 0.f && plays + kSlack < go.exitTime) return false;
        if (go.trigger >= 0 && parameters_[go.trigger] == 0.f) return false;
        for (const Controller::Condition& condition : go.conditions) {
            const float value = parameters_[condition.parameter];
            using Test = Controller::Condition::Test;
            bool holds = false;
            switch (condition.test) {
                case Test::True: holds = value != 0.f; break;
                case Test::False: holds = value == 0.f; break;
                case Test::Greater: holds = value > condition.value; break;
                case Test::Less: holds = value < condition.value; break;
                case Test::Equal: holds = value == condition.value; break;
                case Test::NotEqual: holds = value != condition.value; break;
            }
            if (!holds) return false;
        }
        return true;
    };
    const auto take = [&](const Controller::Transition& go) {
        // Cleared only once the exit time and all conditions have passed; until then a refused
        // trigger stays set for later tries.
        if (go.trigger >= 0) parameters_[go.trigger] = 0.f;
        Enter(layer, go.to, go.blend);
        return true;
    };
    // These go before the state's own transitions. One that leads to the current state is skipped,
    // or a condition that stays true would restart that state at every try.
    for (const Controller::Transition& go : rig.fromAny) {
        if (go.to != run.state && passes(go)) return take(go);
    }
    for (const Controller::Transition& go : state.transitions) {
        if (passes(go)) return take(go);
    }
    return false;
}

void Animator::Enter(int layer, int state, float blend, double time) {
    LayerRun& run = layers_[layer];
    const Controller::Layer& rig = prepared_->layers[layer];
    // A crossfade needs a clip on both sides; otherwise the change is immediate.
    const bool fades = blend > 0.f && rig.states[run.state].clip && rig.states[state].clip;
    run.previous = fades ? run.state : -1;
    // Must be read before the time and the wrapped seconds are overwritten below. Entering a state
    // during a crossfade drops the older clip and fades from the one that was coming in.
    run.previousTime = run.wrapped + run.time;
    run.blend = blend;
    run.blended = 0.f;
    run.state = state;
    run.time = time;
    run.wrapped = 0.0;
    run.fresh = true;
    ++run.entries;
}

bool Animator::Run(int layer, double seconds) {
    LayerRun& run = layers_[layer];
    const Controller::Layer& rig = prepared_->layers[layer];
    const Controller::State& state = rig.states[run.state];
    if (run.previous >= 0) {
        // The outgoing clip moves on at its own state's speed but fires no events. The fade itself
        // ignores the speed of either state: a blend of 0.25 s in steps of 0.1 s ends on the
        // third.
        run.previousTime += seconds * rig.states[run.previous].speed;
        run.blended += static_cast<float>(seconds);
        if (run.blended >= run.blend) run.previous = -1;
    }
    const double played = seconds * std::max(0.f, state.speed);
    // Returns with `fresh` still set, so an event at the very start is not lost when the clip is
    // held from its first moment.
    if (played <= 0.0) return true;
    const double length = Length(state);
    const bool loops = state.clip && state.clip->loop && length > 0.0;
    const double from = run.time, to = from + played;
    const bool fresh = run.fresh;
    // Moved on before the events and wrapped after them. `NormalizedTime` adds both parts, so a
    // handler reads the right total.
    run.time = to;
    run.fresh = false;
    const std::uint32_t entries = run.entries;
    // With a loop of 1 s, going from 0.9 to 1.2 gives one cycle, and an event at 0.1 fires as 1.1.
    // A clip that does not loop stays at cycle 0 and its time runs past the end, so exit times
    // above 1 can still be reached.
    const long cycles = loops ? static_cast<long>(std::floor(to / length)) : 0L;
    for (long cycle = 0; cycle <= cycles && !state.events.empty(); ++cycle) {
        for (const Clip::Event& event : state.events) {
            const double at = cycle * length + event.time;
            // The span leaves out its start and includes its end, so an event on the border
            // between two steps fires once. Only a fresh entry includes the start as well.
            if (at > to || at < from || (at == from && !fresh)) continue;
            bool heard = false;
            Guarded(*this, [&] { heard = object().Send(event.method, event.argument); });
            if (!heard) {
                Log::Fault(fmt::format("{}: nothing hears '{}' of the clip '{}'", object().Path(), event.method,
                                       state.clip->name));
            }
            // The size is checked before the layer is indexed, because a handler that sets a
            // parameter after changing the controller resizes the layers.
            if (!IsLive() || layers_.size() <= static_cast<std::size_t>(layer)) return false;
            if (layers_[layer].entries != entries) return false;  // interrupted
        }
    }
    if (cycles > 0) {
        // In the example of 1.2 s in a loop of 1 s, 0.2 s stay in the time and 1 s goes to the
        // wrapped part.
        run.time -= cycles * length;
        run.wrapped += cycles * length;
    }
    return true;
}

namespace {

/// Room for posing one animator at a time, shared so that each keeps only its rest.
struct Scratch {
    std::vector<float> pose, sum, weights;

    void Fit(std::size_t size) {
        // Grows only, and all three together, so the size of one speaks for all. Old values stay
        // in them, so whoever uses the buffers must fill them first.
        if (pose.size() >= size) return;
        pose.resize(size);
        sum.resize(size);
        weights.resize(size);
    }
};
Scratch scratch;

}  // namespace

void Animator::Pose() {
    scratch.Fit(rest_.size());
    float* const pose = scratch.pose.data();
    float* const sum = scratch.sum.data();
    float* const weights = scratch.weights.data();
    const std::size_t size = rest_.size();
    // When one clip keys everything alone, nothing of the rest shows through.
    bool alone = layers_[0].previous < 0 && prepared_->layers[0].states[layers_[0].state].coversAll;
    for (std::size_t layer = 1; layer < layers_.size() && alone; ++layer) alone = layers_[layer].weight <= 0.f;
    // The buffer may still hold the pose of another animator, so slots that no clip overwrites
    // must start from the rest.
    if (!alone) std::copy(rest_.begin(), rest_.end(), pose);
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        const LayerRun& run = layers_[layer];
        // Layer 0 counts in full whatever weight is stored for it.
        const float weight = layer == 0 ? 1.f : std::clamp(run.weight, 0.f, 1.f);
        const Controller::Layer& rig = prepared_->layers[layer];
        const Controller::State& state = rig.states[run.state];
        // A state without a clip, with nothing fading out, leaves what the layers below have
        // posed.
        if (weight <= 0.f || (!state.clip && run.previous < 0)) continue;
        if (run.previous < 0 && weight >= 1.f) {
            Sample(state, run.time, 1.f, pose);
            continue;
        }
        // A crossfade, or a layer over another: a weighted sum of the clips over the rest, then laid on by weight.
        std::fill(sum, sum + size, 0.f);
        std::fill(weights, weights + size, 0.f);
        // The division is sound because `Enter` sets a previous state only when the blend is above
        // 0.
        const float faded = run.previous >= 0 ? std::clamp(run.blended / run.blend, 0.f, 1.f) : 1.f;
        if (run.previous >= 0) Sample(rig.states[run.previous], run.previousTime, 1.f - faded, sum, weights);
        if (state.clip) Sample(state, run.time, faded, sum, weights);
        for (std::size_t slot = 0; slot < size; ++slot) {
            // Neither clip keys this slot, so the value from below stays.
            if (weights[slot] <= 0.f) continue;
            // What the clips leave uncovered comes from the rest. If only the incoming clip keys a
            // slot, at 8 over a rest of 4 and a quarter into the fade, the sum is 2 and the result
            // 2 + 0.75 * 4 = 5. When both key it, the weights add up to 1 and the rest drops out.
            const float mixed = sum[slot] + (1.f - weights[slot]) * rest_[slot];
            pose[slot] = Mix(pose[slot], mixed, weight);
        }
    }
    for (std::size_t t = 0; t < bindings_.size(); ++t) {
        Binding& binding = bindings_[t];
        Object* target = binding.object.get();
        if (!target) continue;
        const float* slots = &pose[t * kChannels];
        const std::uint16_t channels = binding.channels;
        if (channels & (Bit(Channel::X) | Bit(Channel::Y))) {
            // Starts from the current position, so an axis without keys keeps what other code gave
            // it.
            Vec2 position = target->localPosition;
            if (channels & Bit(Channel::X))
                position.x = binding.position.x + slots[Lane(Channel::X)] * binding.artToLocal;
            if (channels & Bit(Channel::Y))
                position.y = binding.position.y + slots[Lane(Channel::Y)] * binding.artToLocal;
            target->SetLocalPosition(position);
        }
        if (channels & Bit(Channel::Rotation))
            target->SetLocalRotation(binding.rotation + slots[Lane(Channel::Rotation)]);
        if (channels & (Bit(Channel::ScaleX) | Bit(Channel::ScaleY))) {
            Vec2 scale = target->localScale;
            if (channels & Bit(Channel::ScaleX)) scale.x = binding.scale.x * slots[Lane(Channel::ScaleX)];
            if (channels & Bit(Channel::ScaleY)) scale.y = binding.scale.y * slots[Lane(Channel::ScaleY)];
            target->SetLocalScale(scale);
        }
        // Keying one of the four colour channels writes all of them, so the other three slots must
        // hold valid values as well.
        if (channels & kColor && binding.color && binding.colorOwner) {
            *binding.color = {slots[Lane(Channel::Red)], slots[Lane(Channel::Green)], slots[Lane(Channel::Blue)],
                              slots[Lane(Channel::Alpha)]};
        }
        if (channels & Bit(Channel::Visible)) {
            const bool shown = slots[Lane(Channel::Visible)] >= 0.5f;
            // The keyed value is a float that may lie between 0 and 1 during a blend; from 0.5 the
            // object is shown. Only a real change is passed on.
            if (target->IsActiveSelf() != shown) target->SetActive(shown);
        }
    }
}

int Animator::Parameter(std::string_view name, int type) const {
    // Before the first `Prepare` there is nothing to look up, and the caller gets the same
    // negative answer as for an unknown name.
    if (!prepared_ || parameters_.size() != prepared_->parameters.size()) return -1;
    const int found = prepared_->FindParameter(name);
    if (found < 0) return found;
    const ParameterType actual = prepared_->parameters[found].type;
    // The one mismatch allowed is a float call on an integer parameter. `SetFloat` with 2.5 then
    // stores 2.5, and conditions compare with that.
    const bool fits = static_cast<int>(actual) == type ||
                      (type == static_cast<int>(ParameterType::Float) && actual == ParameterType::Int);
    if (!fits) {
        Log::Fault(fmt::format("{}: the animator parameter '{}' is of another type", object().Path(), name));
        return -1;
    }
    return found;
}

void Animator::SetParameter(std::string_view name, int type, float value) {
    // Needed first: a value stored before a new controller is prepared would be wiped by the
    // `Reset` that comes with it.
    Prepare();
    if (const int found = Parameter(name, type); found >= 0) parameters_[found] = value;
}

void Animator::SetTrigger(std::string_view name) {
    SetParameter(name, static_cast<int>(ParameterType::Trigger), 1.f);
}

void Animator::ResetTrigger(std::string_view name) {
    SetParameter(name, static_cast<int>(ParameterType::Trigger), 0.f);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(name, static_cast<int>(ParameterType::Bool), value ? 1.f : 0.f);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetParameter(name, static_cast<int>(ParameterType::Float), value);
}

void Animator::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    SetParameter(name, static_cast<int>(ParameterType::Int), static_cast<float>(value));
}

bool Animator::GetBool(std::string_view name) const {
    // The getters are const and do not prepare the controller, so they give false or 0 until a
    // setter or the first step has done so.
    const int found = Parameter(name, static_cast<int>(ParameterType::Bool));
    return found >= 0 && parameters_[found] != 0.f;
}

float Animator::GetFloat(std::string_view name) const {
    const int found = Parameter(name, static_cast<int>(ParameterType::Float));
    return found >= 0 ? parameters_[found] : 0.f;
}

int Animator::GetInteger(std::string_view name) const {
    const int found = Parameter(name, static_cast<int>(ParameterType::Int));
    return found >= 0 ? ToInt(parameters_[found]) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Prepares first, or the controller's own weight would later replace this one. The weight is
    // stored as given and limited to 0 to 1 only when posing.
    Prepare();
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[layer].weight = weight;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return layers_[layer].weight;
    return 0.f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Prepare() || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    const int found = prepared_->FindState(layer, state);
    if (found < 0) {
        Log::Fault(fmt::format("{}: the animator has no state '{}'", object().Path(), state));
        return;
    }
    // Half a play of a 2 s clip starts at 1 s, and a negative value starts at 0. Playing the
    // current state again restarts it, and an event exactly at the starting time still fires.
    Enter(layer, found, 0.f, std::max(0.f, normalizedTime) * Length(prepared_->layers[layer].states[found]));
}

bool Animator::IsInState(std::string_view state, int layer) const {
    // An empty name is refused because `CurrentState` is empty without a controller and would
    // match it.
    return !state.empty() && CurrentState(layer) == state;
}

std::string_view Animator::CurrentState(int layer) const {
    // Before anything is prepared, the controller's start state is reported as the current one.
    const Controller* rig = prepared_ ? prepared_ : controller.get();
    if (!rig || layer < 0 || layer >= static_cast<int>(rig->layers.size())) return {};
    const auto& states = rig->layers[layer].states;
    return states[prepared_ ? layers_[layer].state : rig->layers[layer].start].name;
}

float Animator::NormalizedTime(int layer) const {
    if (!prepared_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.f;
    const double length = Length(prepared_->layers[layer].states[layers_[layer].state]);
    const LayerRun& run = layers_[layer];
    // A state without length reads 1, a finished play, in line with how exit times treat it.
    return length > 0.0 ? static_cast<float>((run.wrapped + run.time) / length) : 1.f;
}

}  // namespace tv
