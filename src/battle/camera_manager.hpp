#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "battle/tiled_map.hpp"
#include "platform/content/template.hpp"
#include "platform/scene/layer.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class AnchorMultiResolution;
class Camera;
class Collider;
class Rect;
struct EventParam;

/// The battle's main camera: makes the stage's map, pans along it when the player drags, keeps the minimap's frame
/// on the part in view, and drops the armed bag item or support skill where the player next presses the field.
///
/// The map's upper-left corner is put at x 0, on the top of the design view (the camera's height plus its
/// orthographic size), and the camera on the map's left end with its view's bottom on the map's bottom: every screen
/// shape sees the map at the same world place, a taller view sees more sky, and the camera moves only across. The scene
/// makes it after the battle manager, which picks the stage first.
class CameraManager final : public Component {
public:
    Ref<Camera> mainCamera;
    /// A camera that sees the whole map, for the minimap's icons; placed over the map's middle. May be none.
    Ref<Camera> viewportCamera;
    /// The minimap's frame round the part of the map in view, and its left and right middle points, all in one
    /// rectangle of the HUD, in its units of UI.
    Ref<Rect> commViewRect;
    Ref<Rect> commView;
    Ref<Rect> miniCenterLeft, miniCenterRight;
    float miniWidth = 0.f;  ///< Units of UI between the two points.
    Ref<AnchorMultiResolution> anchorMultiResolution;
    LayerMask targetLayerMask;  ///< What a press may land on without counting as a press on empty ground.
    /// The bag items, by bag index 0 to 4.
    Template poisonPrefab, speedPrefab, freezePrefab, wrathPrefab, thunderPrefab;

    /// Read by the hero when the press ends: the press landed on something or dropped an item; it panned the camera;
    /// the castle took it.
    bool hasClick = false, hasTouch = false, hasDrag = false;

    Ref<TiledMap> tiledMap;
    Vec3 m_ResetCamera{0.f};
    Ref<Collider> hit2D;
    bool isMove = false;
    Vec3 Origin{0.f};     ///< The world point where the drag began.
    Vec3 Diference{0.f};  ///< The world point under the pointer, less the camera's position.
    float minX = 0.f, maxX = 8.5f;
    Vec3 startPos{0.f}, offset{0.f};
    float mainCameraWidth = 0.f, mainCameraHeight = 0.f;  ///< World units.
    bool hasItemBag = false, hasItemSupport = false;      ///< Something was dropped during this press.
    Vec3 posItemBagAction{0.f}, posItemSupportAction{0.f};
    /// The armed bag item and the armed support skill: at most one each, each under its own lock.
    std::deque<std::function<void()>> queueItemBagAction, queueSupportAction;
    Vec2 commViewSize{0.f};  ///< Units of UI.

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    void CreateMap();
    /// Glides back to where the battle began, at 20 units a second.
    void ResetCamera();
    Vec3 GetAnchorTiledMap(Anchor_TiledMap anchor) const;

    void OnItemBagAction(const EventParam& param);
    void OnItemSupportAction(const EventParam& param);

private:
    void DropArmed(Vec2 point);
    void RunBagCommand(int index);
    void RunSupportCommand(int index);
    /// One shell of the fire rain, aimed round the point where the rain was dropped.
    Routine waitFireSupport(Vec2 dropPoint);
    /// Sets the panning limits and the height from the view's size, and keeps the camera within them; again whenever
    /// the screen changes shape.
    void FitView();
    /// Puts the minimap's frame over the part of the map in view.
    void FollowFrame();

    std::mutex bagLock_, supportLock_;
};

}  // namespace tv
