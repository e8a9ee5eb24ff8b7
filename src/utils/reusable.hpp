#pragma once

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// What the pool calls on a copy it hands out. A copy gives itself back by deactivating itself.
class IReusable {
public:
    virtual ~IReusable() = default;

    /// Each time the pool hands the copy out, once it is active and placed.
    virtual void OnObjectReuse() = 0;
    /// The copy's own way of ending early. The pool never calls it.
    virtual void Destroy() = 0;
};

/// For templates that need no code of their own: ends when something calls `Destroy`.
class PoolObject : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override { object().SetActive(false); }
};

/// Gives its copy back `delay` scaled seconds after each hand-out.
class DestroyObject : public Component, public IReusable {
public:
    float delay = 0.f;  ///< Seconds of scaled time.

    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }
};

/// The same as `DestroyObject`, under the name that effect templates use.
class DestroyGameObject final : public DestroyObject {};

/// A base for pooled skill objects that park out of sight instead of switching off. It is not `IReusable` by
/// itself: a class that the pool must call declares it.
class ReusableBase : public Component {
public:
    Vec3 RESET_POSITION{-100.f, -100.f, -100.f};
    Vec2 RESET_SCALE{1.f, 1.f};

    virtual void OnObjectReuse() {}
    /// Parks the object; it stays active.
    virtual void Destroy() { ResetDefault(); }
    void ResetDefault();
};

/// Holds the floating hit-point text template so that a scene names it; it does nothing itself.
class PrePooling final : public Component {
public:
    Template txtHpPrefab;
};

}  // namespace tv
