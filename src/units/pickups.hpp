#pragma once

#include <string_view>

#include "platform/animation/tween.hpp"
#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

namespace tv {

class Text;

/// A heap that a slain monster leaves on the field: it bobs over its shadow until the player taps it, then pays its
/// worth once, shows "+worth" and goes back to the pool half a second later. The twins below differ only in what
/// they pay and how it sounds.
///
/// The battle manager gives the worth with `SetGoldToText` right after taking the heap from the pool.
class HeapBase : public Component, public IReusable {
public:
    Ref<Object> shadow;
    Ref<Text> txtGold;
    /// How far the picture bobs above where it rests, and how far it flies up when picked, in world units.
    float bobHeight = 0.08f;
    float riseHeight = 0.25f;

    int _value = 0;
    Tween _tweener1, _tweener2;

    void OnCreate() override;
    void OnObjectReuse() override;
    void Destroy() override;

    void SetGoldToText(int value);
    /// The tap. A second tap during the exit pays nothing.
    void OnClickPick();

protected:
    virtual Ref<Object> Picture() const = 0;
    virtual std::string_view PickSound() const = 0;
    virtual void Pay() const = 0;

private:
    float restHeight_ = 0.f;
    Vec2 shadowScale_{1.f};
    bool picked_ = false;
};

/// Pays the battle's gold, past its cap, and counts it as gold earned.
class HeapOfGold final : public HeapBase {
public:
    Ref<Object> gold;

protected:
    Ref<Object> Picture() const override { return gold; }
    std::string_view PickSound() const override;
    void Pay() const override;
};

/// Pays the player's diamonds.
class HeapOfDiamond final : public HeapBase {
public:
    Ref<Object> diamond;

protected:
    Ref<Object> Picture() const override { return diamond; }
    std::string_view PickSound() const override;
    void Pay() const override;
};

}  // namespace tv
