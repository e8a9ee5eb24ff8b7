#pragma once

#include <vector>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Camera;

/// One unit's icon on the minimap.
struct MinimapObject {
    Ref<Object> owner;
    Ref<Object> icon;
};

/// The strip at the top of the battle screen: an icon for every soldier, monster and boss, kept where its unit
/// stands. The icons are UI objects below this object's rectangle, whose pivot is its middle; `UpperLeft` ..
/// `LowerRight` are its corners, children anchored at them. The frame of what the main camera sees is the camera's.
/// It tells the battle's manager of itself when it is made, unless the scene has given the manager another.
class MinimapController final : public Component {
public:
    /// Sees the whole battlefield and draws nothing: units are measured in its viewport, 0 to 1 on each axis. The
    /// battle camera puts it over the map's middle, a map high; this gives it the map's proportion on any screen.
    Ref<Camera> miniCamera;
    Ref<Object> UpperLeft, UpperRight, LowerLeft, LowerRight;
    Template iconA, iconB, iconBoss;
    /// The battlefield's width over its height: a map two screens across.
    float fieldAspect = 4.f;

    std::vector<MinimapObject> listMinimapObjects;
    float width = 0.f, height = 0.f;

    void OnCreate() override;
    void LateUpdate() override { DrawObject(); }

    /// Each unit has one icon: registering one that has an icon swaps it for the new kind, as when a hypnotised
    /// monster changes sides.
    void AddObjectAToMap(Ref<Object> owner) { AddObject(iconA, owner); }
    void AddObjectBToMap(Ref<Object> owner) { AddObject(iconB, owner); }
    void AddObjectBossToMap(Ref<Object> owner) { AddObject(iconBoss, owner); }
    /// Nothing for an owner without an icon.
    void RemoveObjectInMap(Ref<Object> owner);
    void DrawObject();

private:
    void AddObject(const Template& kind, Ref<Object> owner);
    /// Where a world point falls on the strip, in the icons' parent's units, clamped to the corners.
    Vec2 OnStrip(Vec2 worldPoint) const;
};

}  // namespace tv
