#pragma once

#include <functional>

#include "platform/animation/ease.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Renderer;
class TweenState;

/// Something with one colour that tweens may change, such as a UI graphic. Renderers are tinted through `color`.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color Tint() const = 0;
    virtual void SetTint(Color color) = 0;
};

enum class LoopType : std::uint8_t { Restart, Yoyo };

/// How a rotation tween turns: the short way round, or through every degree between the two numbers, so that a
/// turn from 0 to 359 goes almost all the way round and one to 720 goes twice.
enum class RotateMode : std::uint8_t { Shortest, Beyond360 };

/// A change of one value over time, or a sequence of them, stepped after the timed waits and delayed calls.
///
/// A tween takes its start from where its target stands when its delay has passed. It keeps running while its target
/// is switched off and ends without a call when the target is destroyed. Callbacks are bound to an owner (the target
/// unless another is given) and are dropped with it; any of them may destroy or kill anything, itself included.
/// Scaled time unless `SetUnscaled`; the ease is `OutQuad` unless another is set.
///
/// The handle reads as false once the tween has ended or been killed; its setters then do nothing. Set everything in
/// the frame the tween is made, and before it joins a sequence.
class Tween {
public:
    static Tween Move(Object& object, Vec3 to, float seconds);
    /// Keeps the depth.
    static Tween Move(Object& object, Vec2 to, float seconds);
    static Tween MoveLocal(Object& object, Vec3 to, float seconds);
    static Tween Scale(Object& object, Vec2 to, float seconds);
    static Tween Scale(Object& object, float to, float seconds) { return Scale(object, Vec2{to}, seconds); }
    /// In degrees, anticlockwise.
    static Tween Rotate(Object& object, float to, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(Object& object, float to, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween Tint(Renderer& renderer, Color to, float seconds);
    static Tween Fade(Renderer& renderer, float alpha, float seconds);
    /// `graphic` must be a component.
    static Tween Tint(Tintable& graphic, Color to, float seconds);
    static Tween Fade(Tintable& graphic, float alpha, float seconds);
    /// Calls `step` with the value in every frame, the last time with `to`. It ends with `owner`.
    static Tween Value(Entity& owner, float from, float to, float seconds, std::function<void(float)> step);

    /// Kills the tweens whose target is `target`, or for an object also one of its components, including those in
    /// sequences. With `complete`, each first jumps to its end and runs its completion callback. Gives how many.
    static int KillAll(const Entity& target, bool complete = false);

    Tween() = default;
    explicit Tween(Ref<TweenState> state) : state_(state) {}

    explicit operator bool() const;

    Tween& SetEase(Ease ease);
    /// Seconds before it starts; not repeated by loops.
    Tween& SetDelay(float seconds);
    /// `count` plays in all, or -1 for ever. A yoyo plays every second one backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// The value given when it was made is where it starts, at once; it runs back to where the target stands now.
    Tween& From();
    /// The `seconds` given when it was made are units (degrees, colour steps) per second instead.
    Tween& SetSpeedBased();
    /// Runs on real time, also while the game is paused.
    Tween& SetUnscaled();
    /// After the last loop.
    Tween& OnComplete(Action action);
    Tween& OnComplete(Entity& owner, Action action);

    /// Leaves the target where it stands, or with `complete` puts it at the end and runs the completion callback.
    void Kill(bool complete = false);

protected:
    friend class Sequence;
    TweenState* Live() const;

    Ref<TweenState> state_;
};

/// Tweens and callbacks on one time line, run as one tween that ends with its owner.
///
/// A tween put in a sequence is run by it alone; its delay counts as part of its place, so a tween of 0.75 s with a
/// delay of 1 s takes 1.75 s of the sequence. Speed-based tweens and endless loops cannot join one.
class Sequence final : public Tween {
public:
    Sequence() = default;
    explicit Sequence(Entity& owner);

    /// After everything so far.
    Sequence& Append(Tween tween);
    /// Starting with the tween appended or inserted last.
    Sequence& Join(Tween tween);
    /// At `seconds` from the start; the sequence grows to hold it.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    /// Bound to the sequence's owner.
    Sequence& AppendCallback(Action action);
    Sequence& InsertCallback(float seconds, Action action);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        Tween::SetLoops(count, type);
        return *this;
    }
    Sequence& SetUnscaled() {
        Tween::SetUnscaled();
        return *this;
    }
    Sequence& OnComplete(Action action) {
        Tween::OnComplete(std::move(action));
        return *this;
    }
    Sequence& OnComplete(Entity& owner, Action action) {
        Tween::OnComplete(owner, std::move(action));
        return *this;
    }
};

}  // namespace tv
