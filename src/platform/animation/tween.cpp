/*
 * Changes values over time by stepping a list of states once a frame. The factory functions put a
 * TweenState on the list that TweenSystem owns, and the handles they return only point at it. Step
 * adds the frame's time to a state and calls Seek, which fixes start, end and duration on its
 * first run past the delay, then works out the value from the time alone and writes it. A sequence
 * takes states off the list and seeks them itself. Ending or killing only sets flags and the list
 * is swept after the walk, so callbacks may add or kill tweens meanwhile.
 */
#include "platform/animation/tween.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "platform/core/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace tv {

namespace {

/// Sums of frame steps fall this far short of round durations, in seconds.
constexpr double kSlack = 1e-6;
// Infinite, so that the check for the end in `Seek` and `SeekSequence` never holds for an endless
// tween.
constexpr double kForever = std::numeric_limits<double>::infinity();

enum class Property : std::uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    Color,
    Tint,
    Value,
    Sequence
};

using Values = std::array<float, 4>;

/// The whole part of a ratio of times, which may be huge.
int Whole(double ratio) {
    // Casting a double beyond the range of int is undefined, and a tiny duration can make the
    // ratio that large.
    return ratio < 2e9 ? static_cast<int>(ratio) : 2000000000;
}

// Gives the same angle above -180 and up to 180: 270 becomes -90, and -180 becomes 180. `fmod`
// keeps the sign, so both sides need a correction.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees <= -180.f) degrees += 360.f;
    return degrees;
}

}  // namespace

// The state behind a handle, for a single value or a whole sequence. It goes from waiting to
// `started`, when the start values are fixed, and then to `completed` or `killed`. Its owner is
// the system's list or the sequence item that holds it.
class TweenState final : public Entity {
public:
    TweenState(Property property, Entity& target, Object* object)
        : property(property), target(&target), object(object) {
        completeOwner = this->target;
    }

    Property property;
    Ref<Entity> target;  ///< Its end ends the tween.
    Ref<Object> object;  ///< The target's object, for `KillAll`; also the target of placement tweens.
    Ref<Renderer> renderer;
    Ref<Tintable> tintable;
    std::function<void(float)> step;

    // Only the first `width` floats count. `Start` may rewrite `to`, for kept channels and for the
    // short way round.
    Values from{}, to{};
    int width = 1;
    std::uint8_t keep = 0;  ///< Channels that stay where they start, by bit.
    RotateMode rotateMode = RotateMode::Shortest;

    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0.f;
    float duration = 0.f;  ///< Or units per second while `speedBased` and not started.
    // Counted by the system only; a tween in a sequence gets its time from the sequence and leaves
    // this at 0.
    double elapsed = 0.0;
    bool fromGiven = false, speedBased = false, unscaled = false, nested = false;
    bool started = false, completed = false, killed = false;

    // The target unless another is given. `Call` runs the completion callback and the callbacks in
    // `items` under it, and drops them once it is gone.
    Ref<Entity> completeOwner;
    Action onComplete;

    struct Item {
        double at = 0.0;
        std::unique_ptr<TweenState> tween;  ///< Or a callback.
        Action call;
        bool fired = false;
    };
    // In the order they were added, not by time: when one frame passes two callbacks, the one
    // added first runs first, even if its place is later.
    std::vector<Item> items;
    // `length` is one loop of the time line; `lastAt` is where the tween inserted last begins,
    // which `Join` uses.
    double length = 0.0, lastAt = 0.0;
    // Loops played out in full, so that the next seek knows which ones it still has to catch up
    // on.
    int loopsDone = 0;

    // Leaves `completed` out, since a sequence playing backwards must still seek tweens that have
    // ended.
    bool Usable() const { return !killed && target; }
    bool Alive() const { return Usable() && !completed; }

    /// From its start to the end of its last loop, without the delay.
    double Total() const {
        // Meaningful for a speed-based tween only after `Start`, as until then `duration` holds a
        // speed. Three loops of 0.5 s give 1.5 s.
        const double once = property == Property::Sequence ? length : duration;
        return loops < 0 ? kForever : once * loops;
    }

    /// Moves to `t` seconds after it was made or placed, the delay included. Runs callbacks only when `forward`.
    void Seek(double t, bool forward = true) {
        // A completed tween is not written again on the way forward, so a later one in the
        // sequence can move the same target without a fight.
        if (!Usable() || (completed && forward) || t + kSlack < delay) return;
        if (!started) Start();
        // Read after `Start`, which may change both the duration and the loops.
        const double local = t - delay, total = Total();
        if (property == Property::Sequence) return SeekSequence(local, forward);
        // Comes before the divisions below: a duration of 0 has a total of 0 and always ends here.
        if (local + kSlack >= total) {
            ApplyLast();
            if (forward) Finish();
            return;
        }
        // Going back into a tween wakes it, so that the next forward loop can play and finish it
        // again.
        if (!forward) completed = false;
        // With a duration of 0.5, a local time of 1.3 is in loop 2 at fraction 0.6. In a yoyo, 0.7
        // is in loop 1 at 0.4, which is turned into 0.6.
        const int loop = Whole(local / duration);
        double fraction = (local - loop * duration) / duration;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
        Apply(static_cast<float>(fraction));
    }

    /// Jumps to the end and runs the completion callback, if it can end.
    void Complete() {
        if (!Alive()) return;
        // Needed before `Total`, because a speed becomes a duration only here and an empty or
        // zero-length tween loses its endless loops.
        if (!started) Start();
        // There is no end to jump to, so it stops where it stands and the completion callback does
        // not run.
        if (Total() == kForever) {
            killed = true;
            return;
        }
        Seek(delay + Total());
    }

    void Kill() {
        killed = true;
        for (Item& item : items) {
            if (item.tween) item.tween->Kill();
        }
    }

    /// Puts the target at `from` at once, and makes where it stands the end.
    void MakeFrom() {
        // `to` and the target's present value change places: with the target at 2 and `to` at 5,
        // it jumps to 5 and runs back to 2. Kept channels take the present value at both ends. A
        // second call does nothing.
        if (started || fromGiven || property == Property::Sequence) return;
        Values here{};
        Read(here);
        Values start = to;
        for (int i = 0; i < width; ++i) {
            if (keep >> i & 1) start[i] = here[i];
        }
        from = start;
        to = here;
        fromGiven = true;
        Write(from);
    }

private:
    // Runs once, at the first seek past the delay. The order matters: the start is read first,
    // then the end is settled, and only then can a speed be turned into a duration from the
    // distance between them.
    void Start() {
        started = true;
        if (property == Property::Sequence) {
            if (length <= 0.0) loops = 1;
            return;
        }
        if (!fromGiven) {
            Read(from);
            for (int i = 0; i < width; ++i) {
                if (keep >> i & 1) to[i] = from[i];
            }
        }
        if (rotateMode == RotateMode::Shortest &&
            (property == Property::Rotation || property == Property::LocalRotation)) {
            // From 350 to 10 the difference of -340 wraps to 20, so the end becomes 370 and the
            // mix runs forward through 360.
            to[0] = from[0] + WrapDegrees(to[0] - from[0]);
        }
        if (speedBased) {
            float distance = 0.f;
            // The straight distance over all channels: from (0, 0, 0) to (3, 4, 0) is 5 units,
            // which at 2.5 units per second takes 2 s. A speed of 0 jumps to the end at once.
            for (int i = 0; i < width; ++i) distance += (to[i] - from[i]) * (to[i] - from[i]);
            duration = duration > 0.f ? std::sqrt(distance) / duration : 0.f;
            speedBased = false;
        }
        // Without this, an endless tween of no duration would have an infinite total and `Seek`
        // would divide by 0.
        if (duration <= 0.f) loops = 1;
    }

    void Finish() {
        completed = true;
        Call(onComplete);
    }

    void ApplyLast() {
        // A yoyo with an even number of loops ends on a backward one, so it finishes at its start
        // value.
        const bool backwards = loopType == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1;
        Apply(backwards ? 0.f : 1.f);
    }

    // The fraction is mirrored before it gets here, so a yoyo runs back along the same eased
    // curve.
    void Apply(float fraction) {
        const float eased = Evaluate(ease, fraction);
        Values value{};
        for (int i = 0; i < width; ++i) value[i] = Mix(from[i], to[i], eased);
        Write(value);
    }

    void Read(Values& value) const {
        // May be null for a `Value` tween or a sequence; their cases do not touch it.
        Object* placed = object.get();
        switch (property) {
            case Property::Position: {
                const Vec3 p = placed->Position();
                value = {p.x, p.y, p.z};
                break;
            }
            case Property::LocalPosition:
                value = {placed->localPosition.x, placed->localPosition.y, placed->localPosition.z};
                break;
            case Property::Scale: value = {placed->localScale.x, placed->localScale.y}; break;
            case Property::Rotation: value = {placed->Rotation()}; break;
            case Property::LocalRotation: value = {placed->localRotation}; break;
            case Property::Color: {
                const Color c = renderer->color;
                value = {c.r, c.g, c.b, c.a};
                break;
            }
            case Property::Tint: {
                const Color c = tintable->Tint();
                value = {c.r, c.g, c.b, c.a};
                break;
            }
            case Property::Value:
            case Property::Sequence: break;
        }
    }

    // Writes every channel of the property, kept ones included. Two tweens on the same colour
    // therefore overwrite each other, even if one only fades, and the one run later in the frame
    // wins.
    void Write(const Values& v) {
        Object* placed = object.get();
        switch (property) {
            case Property::Position: placed->SetPosition(Vec3{v[0], v[1], v[2]}); break;
            case Property::LocalPosition: placed->SetLocalPosition({v[0], v[1], v[2]}); break;
            case Property::Scale: placed->SetLocalScale({v[0], v[1]}); break;
            case Property::Rotation: placed->SetRotation(v[0]); break;
            case Property::LocalRotation: placed->SetLocalRotation(v[0]); break;
            case Property::Color: renderer->color = {v[0], v[1], v[2], v[3]}; break;
            case Property::Tint: tintable->SetTint({v[0], v[1], v[2], v[3]}); break;
            case Property::Value: Guarded(*target.get(), [&] { step(v[0]); }); break;
            case Property::Sequence: break;
        }
    }

    /// Plays each loop out in turn, so that every callback of a loop that went by runs once.
    void SeekSequence(double local, bool forward) {
        const double total = Total();
        const bool done = local + kSlack >= total;
        // The last loop is named directly when done, since dividing the full time by the length
        // would give one loop too many.
        const int loop = done ? loops - 1 : length > 0.0 ? Whole(local / length) : 0;
        while (loopsDone < loop) {
            // With a length of 2 and a local time of 5, loops 0 and 1 are played out here and the
            // rest of the method plays loop 2 up to 1. Backward loops run to 0 without callbacks.
            PlayItems(LoopForward(loopsDone) ? length : 0.0, LoopForward(loopsDone) && forward);
            if (!Alive()) return;
            ++loopsDone;
            // A yoyo needs no rewind, because its next loop begins where this one ended.
            if (loopType == LoopType::Restart) Rewind();
        }
        const double within = done ? length : local - loop * length;
        const bool ahead = LoopForward(loop);
        // Backward loops count down from the end: with a length of 2, a local time of 2.5 is 0.5
        // into loop 1, so the items are played at 1.5.
        PlayItems(ahead ? within : length - within, ahead && forward);
        // A callback in the last loop may have killed the sequence, and then it must not report
        // completion.
        if (done && Alive() && forward) Finish();
    }

    bool LoopForward(int loop) const { return loopType == LoopType::Restart || loop % 2 == 0; }

    /// Callbacks may add to the items, so they are walked by index.
    void PlayItems(double t, bool forward) {
        for (std::size_t i = 0; i < items.size() && Alive(); ++i) {
            Item& item = items[i];
            if (item.tween) {
                item.tween->Seek(t - item.at, forward);
            } else if (!forward) {
                // Going backwards rearms the callback, so that it runs again in the next forward
                // loop.
                item.fired = false;
            } else if (!item.fired && t + kSlack >= item.at) {
                // Set before the call, as the callback may add items and so move this one in
                // memory.
                item.fired = true;
                Call(item.call);
            }
        }
    }

    /// A copy runs, since the callback may replace the original.
    void Call(const Action& action) {
        if (!action || !completeOwner) return;
        const Action call = action;
        Guarded(*completeOwner.get(), call);
    }

    /// Back to the start of the time line, for the next loop; last first, so that the earliest start wins.
    void Rewind() {
        for (std::size_t i = items.size(); i-- > 0;) {
            items[i].fired = false;
            TweenState* tween = items[i].tween.get();
            if (!tween || !tween->started) continue;
            // `Seek` skips completed tweens on the way forward. `started` stays set, so each loop
            // replays from the start value read in the first one.
            tween->completed = false;
            tween->Apply(0.f);
        }
    }
};

namespace {

/// Runs every tween that is not in a sequence.
class TweenSystem final : public System {
public:
    TweenSystem() : System(Phase::Tweens) {}

    void Step() override {
        const double scaled = Time::Delta(), real = Time::kStep;
        const std::size_t count = tweens.size();  // those made meanwhile start next frame
        // Walked by index up to the old count, since a callback may grow the list. The states
        // themselves do not move. Entries taken by a sequence are null until the sweep below.
        for (std::size_t i = 0; i < count; ++i) {
            TweenState* tween = tweens[i].get();
            if (!tween || !tween->Alive()) continue;
            tween->elapsed += tween->unscaled ? real : scaled;
            tween->Seek(tween->elapsed);
        }
        std::erase_if(tweens, [](const auto& tween) { return !tween || !tween->Alive(); });
    }

    TweenState& Add(std::unique_ptr<TweenState> tween) { return *tweens.emplace_back(std::move(tween)); }

    /// Takes a tween off the list, to be run by a sequence. Null if it is not there.
    std::unique_ptr<TweenState> Take(TweenState& tween) {
        for (auto& entry : tweens) {
            // Leaves a null entry instead of erasing it, because `Step` may be walking the list.
            if (entry.get() == &tween) return std::move(entry);
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<TweenState>> tweens;
};

TweenSystem& Tweens() {
    return world().Use<TweenSystem>();
}

Tween Make(Property property, Entity& target, Object* object, Values to, int width, float seconds) {
    auto state = std::make_unique<TweenState>(property, target, object);
    state->to = to;
    state->width = width;
    // Negative or non-finite times become 0; such a tween still waits for its delay and ends at
    // its first seek after it.
    state->duration = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return Tween(&Tweens().Add(std::move(state)));
}

}  // namespace

Tween Tween::Move(Object& object, Vec3 to, float seconds) {
    return Make(Property::Position, object, &object, {to.x, to.y, to.z}, 3, seconds);
}

Tween Tween::Move(Object& object, Vec2 to, float seconds) {
    Tween tween = Make(Property::Position, object, &object, {to.x, to.y, 0.f}, 3, seconds);
    // Bit 2 is z. The depth is read at the start and written back in every frame, so a change made
    // to it meanwhile is lost.
    tween.state_->keep = 0b100;
    return tween;
}

Tween Tween::MoveLocal(Object& object, Vec3 to, float seconds) {
    return Make(Property::LocalPosition, object, &object, {to.x, to.y, to.z}, 3, seconds);
}

Tween Tween::Scale(Object& object, Vec2 to, float seconds) {
    return Make(Property::Scale, object, &object, {to.x, to.y}, 2, seconds);
}

Tween Tween::Rotate(Object& object, float to, float seconds, RotateMode mode) {
    Tween tween = Make(Property::Rotation, object, &object, {to}, 1, seconds);
    tween.state_->rotateMode = mode;
    return tween;
}

Tween Tween::RotateLocal(Object& object, float to, float seconds, RotateMode mode) {
    Tween tween = Make(Property::LocalRotation, object, &object, {to}, 1, seconds);
    tween.state_->rotateMode = mode;
    return tween;
}

Tween Tween::Tint(Renderer& renderer, Color to, float seconds) {
    Tween tween = Make(Property::Color, renderer, &renderer.object(), {to.r, to.g, to.b, to.a}, 4, seconds);
    tween.state_->renderer = &renderer;
    return tween;
}

Tween Tween::Fade(Renderer& renderer, float alpha, float seconds) {
    Tween tween = Tint(renderer, Color{}.WithAlpha(alpha), seconds);
    // Bits 0 to 2 keep red, green and blue as they are at the start; the colour passed above only
    // carries the alpha.
    tween.state_->keep = 0b0111;
    return tween;
}

Tween Tween::Tint(Tintable& graphic, Color to, float seconds) {
    // A tween needs an entity as its target, to notice when it is destroyed, and `Tintable` is not
    // one.
    auto* component = dynamic_cast<Component*>(&graphic);
    if (!component) {
        Log::Fault("a tinted graphic must be a component");
        return {};
    }
    Tween tween = Make(Property::Tint, *component, &component->object(), {to.r, to.g, to.b, to.a}, 4, seconds);
    tween.state_->tintable = &graphic;
    return tween;
}

Tween Tween::Fade(Tintable& graphic, float alpha, float seconds) {
    Tween tween = Tint(graphic, Color{}.WithAlpha(alpha), seconds);
    if (tween) tween.state_->keep = 0b0111;
    return tween;
}

Tween Tween::Value(Entity& owner, float from, float to, float seconds, std::function<void(float)> step) {
    auto* component = dynamic_cast<Component*>(&owner);
    Object* object = component ? &component->object() : dynamic_cast<Object*>(&owner);
    Tween tween = Make(Property::Value, owner, object, {to}, 1, seconds);
    tween.state_->from = {from};
    // There is nothing to read a start from, so `Start` must take the given one.
    tween.state_->fromGiven = true;
    tween.state_->step = std::move(step);
    return tween;
}

// Only marks tweens, so it may be called from a callback during `Step`. A matching sequence counts
// as one and takes its items with it; in other sequences, only the matching items are killed.
int Tween::KillAll(const Entity& target, bool complete) {
    int killed = 0;
    const auto visit = [&](auto& self, TweenState& tween) -> void {
        if (!tween.Alive()) return;
        if (tween.target.get() == &target || tween.object.get() == &target) {
            ++killed;
            if (complete) tween.Complete();
            tween.Kill();
            return;
        }
        for (auto& item : tween.items) {
            if (item.tween) self(self, *item.tween);
        }
    };
    // Completion callbacks may add tweens: walk those that were there.
    auto& tweens = Tweens().tweens;
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        if (tweens[i]) visit(visit, *tweens[i]);
    }
    return killed;
}

// Null from the moment a tween ends or loses its target, even while its state is still on the
// list.
TweenState* Tween::Live() const {
    TweenState* state = state_.get();
    return state && state->Alive() ? state : nullptr;
}

Tween::operator bool() const {
    return Live() != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* state = Live()) state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* state = Live()) state->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* state = Live()) {
        state->loops = count < 0 ? -1 : std::max(1, count);
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::From() {
    if (auto* state = Live()) state->MakeFrom();
    return *this;
}

Tween& Tween::SetSpeedBased() {
    // A sequence has no distance to measure, so the call is ignored for it.
    if (auto* state = Live(); state && state->property != Property::Sequence) state->speedBased = true;
    return *this;
}

Tween& Tween::SetUnscaled() {
    // Read only for tweens on the system's list; one in a sequence follows the clock of that
    // sequence.
    if (auto* state = Live()) state->unscaled = true;
    return *this;
}

Tween& Tween::OnComplete(Action action) {
    if (auto* state = Live()) state->onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(Entity& owner, Action action) {
    if (auto* state = Live()) {
        state->completeOwner = &owner;
        state->onComplete = std::move(action);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    auto* state = Live();
    if (!state) return;
    if (complete) state->Complete();
    state->Kill();
}

Sequence::Sequence(Entity& owner) {
    auto* component = dynamic_cast<Component*>(&owner);
    Object* object = component ? &component->object() : dynamic_cast<Object*>(&owner);
    // On the list at once, so a sequence left empty completes at its first step.
    state_ = &Tweens().Add(std::make_unique<TweenState>(Property::Sequence, owner, object));
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    TweenState* sequence = Live();
    TweenState* state = tween.Live();
    if (!sequence || !state) return *this;
    if (state == sequence || state->nested || state->started) {
        Log::Fault("a tween can join one sequence, before it starts");
        return *this;
    }
    // The length is worked out below, before the tween starts, so its duration must be known and
    // finite. Otherwise its number is taken as seconds and it plays once.
    if (state->speedBased || state->loops < 0) {
        Log::Fault("a speed-based or endless tween cannot join a sequence");
        state->speedBased = false;
        state->loops = 1;
    }
    std::unique_ptr<TweenState> taken = Tweens().Take(*state);
    if (!taken) return *this;
    taken->nested = true;
    const double at = std::max(0.f, seconds);
    // A tween placed at 1 with a delay of 0.5 and two loops of 0.25 s reaches to 2. It is measured
    // only here, so settings changed later do not move the end.
    sequence->length = std::max(sequence->length, at + taken->delay + taken->Total());
    sequence->lastAt = at;
    sequence->items.push_back({.at = at, .tween = std::move(taken)});
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    if (auto* state = Live()) Insert(static_cast<float>(state->length), tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (auto* state = Live()) Insert(static_cast<float>(state->lastAt), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Leaves `lastAt` alone: after a 1 s tween and an interval of 0.5, `Append` starts at 1.5 but
    // `Join` still starts with that tween.
    if (auto* state = Live()) state->length += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Action action) {
    if (auto* state = Live()) InsertCallback(static_cast<float>(state->length), std::move(action));
    return *this;
}

// A callback may lengthen the sequence but does not change where `Join` places the next tween. One
// at the very end still runs, as the last loop is played up to the full length.
Sequence& Sequence::InsertCallback(float seconds, Action action) {
    if (auto* state = Live()) {
        const double at = std::max(0.f, seconds);
        state->length = std::max(state->length, at);
        state->items.push_back({.at = at, .call = std::move(action)});
    }
    return *this;
}

}  // namespace tv
