#pragma once

#include <vector>

#include "platform/animation/tween.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Image;
class Rect;
class Text;
struct EventParam;

/// The bag's items, by their index in `GameStatic::ItemBagPrefs`. The first five are placed on the field by the
/// battle camera in this order; gold is used at once.
enum class BagItem { Poison = 0, Speed = 1, Freeze = 2, Wrath = 3, Thunder = 4, Gold = 5 };

/// The bag button: opens and closes the list of item buttons. Closing the list cancels a picked item; opening it
/// again while it closes opens it fully.
class BtnBag final : public Component {
public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kItemDelay = 0.15f;  ///< After the tap, before the items show.

    Ref<Object> tipObject;   ///< Shown while the list is closed.
    Ref<Object> listObject;  ///< The list.
    std::vector<Ref<Rect>> listItems;
    Ref<Rect> rectBagList;   ///< The list's frame; its height slides.
    bool hasActive = false;  ///< The list is open.

    void OnCreate() override;
    void Start() override;

    /// The tap.
    void OnClickItemBag();
    /// The tutorial's step on the bag at the battle's start.
    void Tutorial33();
    /// The bag opened by the guide's tap, which then points at the gold item.
    void OpenForGuide();

private:
    void Open();
    void Close();
    void SetHeight(float height);

    float fullHeight_ = 0.f;  ///< The frame's height when open, as content lays it out.
    Tween slide_;
    std::vector<RoutineHandle> showing_;
};

/// One item button of the bag. A placed item's tap picks it and the next tap on the field places it, spending one;
/// the gold item's tap spends one at once for 500 battle gold. With none held, a tap buys one for `cost` diamonds.
class BtnItemBag final : public Component {
public:
    static constexpr int kGoldGain = 500;

    int index = 0;  ///< The item's kind: a `BagItem`.
    Ref<Image> imgFrame;
    Sprite normalFrame, pressFrame;
    Ref<Text> txtQuantity;
    Ref<Object> txtDiamond;  ///< The price tag, shown instead of the quantity when none is held.
    int cost = 0;            ///< Diamonds for one, when none is held.
    bool isPicked = false;

    void OnEnable() override;
    void OnDisable() override;

    void OnClickItemBag();
    void OnClickItemBagGold();
    void OnTriggerClickItemBag(const EventParam& param);
    void UpdateUI();
    /// The tutorial's step on the gold item, when the bag opens.
    void Tutorial34();

    int Quantity() const;

private:
    void SetQuantity(int quantity);
    void Unpick();
    /// Spends `cost` diamonds on one item; false when they are not held.
    bool Buy();
};

}  // namespace tv
