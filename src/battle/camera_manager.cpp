#include "battle/camera_manager.hpp"

#include <algorithm>
#include <cmath>

#include "battle/game_manager.hpp"
#include "battle/map_objects.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/random.hpp"
#include "platform/ui/rect.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "units/support_skills.hpp"
#include "utils/anchor_multi_resolution.hpp"
#include "utils/pointer_utils.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

TV_COMPONENT(CameraManager, Component, mainCamera, viewportCamera, commViewRect, commView, miniCenterLeft,
             miniCenterRight, anchorMultiResolution, targetLayerMask, poisonPrefab, speedPrefab, freezePrefab,
             wrathPrefab, thunderPrefab, ResetCamera)

namespace {

constexpr float kResetSpeed = 20.f;  // World units a second.
constexpr float kDragThreshold = 0.1f;
constexpr int kBagPool = 5;
constexpr int kFireShells = 8;
constexpr float kFireSpread = 0.75f;  // World units round the drop point.
constexpr float kFireDelay = 1.25f;   // Seconds over which the shells fall.

/// The cooldown, in seconds, that each support skill hands its button.
constexpr int kSupportCooldown[] = {95, 80, 75, 110};

/// Replaces what a queue holds with the command that the payload arms: its "int" and its "action" handed to `run`
/// when the field is pressed. A payload of none disarms.
template <class Done, class Run>
void Arm(std::deque<std::function<void()>>& queue, std::mutex& lock, const EventParam& param, Run run) {
    const std::scoped_lock hold(lock);
    queue.clear();
    if (param.IsNone()) return;
    const int* index = param.Entry<int>("int");
    const Done* done = param.Entry<Done>("action");
    queue.push_back([run, index = index ? *index : -1, done = done ? *done : Done{}] { run(index, done); });
}

}  // namespace

void CameraManager::OnCreate() {
    if (!mainCamera) mainCamera = Get<Camera>();
    const Box view = mainCamera->View();
    mainCameraHeight = view.Size().y;
    mainCameraWidth = view.Size().x;
    CreateMap();
    if (!tiledMap) return;
    FitView();
    const Vec3 at = object().Position();
    object().SetPosition(Vec3{minX, at.y, at.z});
}

void CameraManager::FitView() {
    const Vec2 size = mainCamera->View().Size();
    mainCameraWidth = size.x;
    mainCameraHeight = size.y;
    // The camera's centre runs from the map's left end plus half a view to its right end less half a view; a view
    // wider than the map holds the camera over the map's middle.
    const float half = mainCameraWidth * 0.5f;
    minX = GetAnchorTiledMap(Anchor_TiledMap::MiddleLeft).x + half;
    maxX = GetAnchorTiledMap(Anchor_TiledMap::MiddleRight).x - half;
    if (minX > maxX) minX = maxX = GetAnchorTiledMap(Anchor_TiledMap::MiddleCenter).x;
    // On screens narrower than 3:2 the view is taller than the map's design view: its bottom stays on the map's
    // bottom, and the extra height goes to the sky.
    const Vec3 at = object().Position();
    const float y = GetAnchorTiledMap(Anchor_TiledMap::LowerLeft).y + mainCameraHeight * 0.5f;
    object().SetPosition(Vec3{std::clamp(at.x, minX, maxX), y, at.z});
    // A drag under way and the way home keep to the new limits.
    startPos.y = y;
    m_ResetCamera = Vec3{minX, y, at.z};
}

void CameraManager::CreateMap() {
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager || !manager->levelItemBase) {
        Log::Fault(object().Path() + ": the battle manager must be made before the camera, to pick the stage");
        return;
    }
    const Template map = Template::Load("map/" + manager->levelItemBase->mapID);
    if (!map) {
        Log::Fault("the stage's map '" + manager->levelItemBase->mapID + "' has no template");
        return;
    }
    // The view's left end on the map's left end, at x 0; the map's top on the design view's top.
    const Vec3 at = object().Position();
    const Vec3 corner{0.f, at.y + mainCamera->orthographicSize, 0.f};
    object().SetPosition(Vec3{corner.x + mainCameraWidth * 0.5f, at.y, at.z});
    const Ref<Object> instance = map.Instantiate(corner);
    tiledMap = instance->Get<TiledMap>();
    if (!tiledMap) Log::Fault(instance->Path() + ": a battle map needs a TiledMap");
    const Ref<MapObjects> mapObjects = instance->Get<MapObjects>();
    manager->mapObject = mapObjects;
    if (viewportCamera && tiledMap) {
        const Vec3 middle = GetAnchorTiledMap(Anchor_TiledMap::MiddleCenter);
        viewportCamera->object().SetPosition(Vec3{middle.x, middle.y, -10.f});
        viewportCamera->orthographicSize = tiledMap->WorldSize().y * 0.5f;
    }
    if (mapObjects && mapObjects->walkableArea) mapObjects->walkableArea->object().SetActive(true);
}

Vec3 CameraManager::GetAnchorTiledMap(Anchor_TiledMap anchor) const {
    return tiledMap ? tiledMap->Anchor(anchor) : Vec3{0.f};
}

void CameraManager::OnEnable() {
    EventManager::RegisterListener(EventID::Bag::ACTION, this, &CameraManager::OnItemBagAction);
    EventManager::RegisterListener(EventID::Support::SKILL, this, &CameraManager::OnItemSupportAction);
}

void CameraManager::OnDisable() {
    EventManager::RemoveListener(EventID::Bag::ACTION, this, &CameraManager::OnItemBagAction);
    EventManager::RemoveListener(EventID::Support::SKILL, this, &CameraManager::OnItemSupportAction);
}

void CameraManager::Start() {
    m_ResetCamera = object().Position();
    {
        const std::scoped_lock bag(bagLock_), support(supportLock_);
        queueItemBagAction.clear();
        queueSupportAction.clear();
    }
    if (const Ref<PoolManager> pool = PoolManager::instance()) {
        for (const Template* item : {&poisonPrefab, &speedPrefab, &freezePrefab, &wrathPrefab, &thunderPrefab}) {
            if (*item) pool->CreatePool(*item, kBagPool);
        }
    }
    FollowFrame();
}

void CameraManager::Update() {
    Input& pointer = input();
    if (pointer.PointerHeld()) {
        if (PointerUtils::IsPointerOverGameObject()) return;
        const Vec2 w = mainCamera->ScreenToWorld(pointer.PointerPosition());
        hit2D = Physics::Raycast(w, Vec2{0.f}, 10.f, targetLayerMask).collider;
        if (pointer.PointerPressed()) DropArmed(w);
        if (hasItemBag || hasItemSupport) return;
        const Vec3 camera = object().Position();
        Diference = Vec3{w.x, w.y, 0.f} - camera;
        if (!isMove) {
            isMove = true;
            Origin = Vec3{w.x, w.y, 0.f};
            startPos = camera;
            if (!hit2D) EventManager::TriggerEvent(EventID::CampA::CLOSE_UI);
        }
    } else {
        isMove = false;
    }
    if (isMove) {
        // The world point under the finger stays under the finger; the camera only moves across.
        object().SetPosition(Vec3{std::clamp(Origin.x - Diference.x, minX, maxX), startPos.y, startPos.z});
        offset = object().Position() - startPos;
        if (glm::length(offset) > kDragThreshold) {
            hasDrag = true;
        } else {
            hasTouch = false;
            hasDrag = false;
        }
    }
    if (pointer.PointerReleased()) {
        hasItemBag = false;
        hasItemSupport = false;
    }
}

void CameraManager::LateUpdate() {
    if (tiledMap && mainCamera->View().Size() != Vec2{mainCameraWidth, mainCameraHeight}) FitView();
    FollowFrame();
}

void CameraManager::FollowFrame() {
    if (!commView || !miniCenterLeft || !miniCenterRight || !tiledMap) return;
    const Ref<Object> parent = commView->object().Parent();
    const Ref<Rect> strip = parent ? parent->Get<Rect>() : nullptr;
    if (!strip) return;
    // Across the strip from its left edge, in units of UI, whatever the points' and the frame's anchors.
    const float across = strip->Size().x;
    const auto fromLeft = [across](const Rect& rect) { return rect.anchorMin.x * across + rect.position.x; };
    const float left = fromLeft(*miniCenterLeft), right = fromLeft(*miniCenterRight);
    miniWidth = std::abs(right - left);
    if (commViewRect) {
        // The frame is as wide on the minimap as the view is on the map.
        commViewRect->size.x = miniWidth * std::clamp(mainCameraWidth / tiledMap->WorldSize().x, 0.f, 1.f);
        commViewSize = commViewRect->size * commViewRect->object().WorldScale();
    }
    const float mapLeft = GetAnchorTiledMap(Anchor_TiledMap::MiddleLeft).x;
    const float v = (object().Position().x - mapLeft) / tiledMap->WorldSize().x;
    const float low = left + commViewSize.x * 0.5f, high = right - commViewSize.x * 0.5f;
    const float x = low > high ? (low + high) * 0.5f : std::clamp(v * miniWidth + left, low, high);
    commView->position.x = x - commView->anchorMin.x * across;
}

void CameraManager::DropArmed(Vec2 point) {
    // One press drops the armed bag item, then the armed support skill, each at most once, and counts each drop.
    const auto drop = [&](std::deque<std::function<void()>>& queue, std::mutex& lock, bool& dropped, Vec3& at,
                          int& dailyCount) {
        std::function<void()> command;
        {
            const std::scoped_lock hold(lock);
            if (queue.empty() || dropped) return;
            command = std::move(queue.front());
            queue.pop_front();
        }
        hasTouch = true;
        dropped = true;
        at = Vec3{point.x, point.y, 0.f};
        command();
        ++dailyCount;
    };
    drop(queueItemBagAction, bagLock_, hasItemBag, posItemBagAction, GameStatic::TrackingDailyUsedItemMap);
    drop(queueSupportAction, supportLock_, hasItemSupport, posItemSupportAction, GameStatic::TrackingDailyUsedSkillMap);
}

void CameraManager::OnItemBagAction(const EventParam& param) {
    Arm<EventAction>(queueItemBagAction, bagLock_, param, [this](int item, const EventAction& done) {
        if (done) done();
        RunBagCommand(item);
    });
}

void CameraManager::OnItemSupportAction(const EventParam& param) {
    Arm<EventIntAction>(queueSupportAction, supportLock_, param, [this](int skill, const EventIntAction& done) {
        if (skill < 0 || skill > 3) return;
        if (done) done(kSupportCooldown[skill]);
        RunSupportCommand(skill);
    });
}

void CameraManager::RunBagCommand(int index) {
    const Template* items[] = {&poisonPrefab, &speedPrefab, &freezePrefab, &wrathPrefab, &thunderPrefab};
    if (index < 0 || index > 4 || !*items[index]) return;
    if (const Ref<PoolManager> pool = PoolManager::instance()) pool->ReuseObject(*items[index], posItemBagAction);
}

void CameraManager::RunSupportCommand(int index) {
    const Ref<GameManager> manager = GameManager::Instance;
    if (index == 0) {
        // Each shell keeps the point of this drop, whatever a later drop does.
        for (int shell = 0; shell < kFireShells; ++shell) StartRoutine(waitFireSupport(Vec2(posItemSupportAction)));
        return;
    }
    const Template* placed[] = {nullptr, &manager->supportHp, &manager->supportMist, &manager->supportTower};
    if (!*placed[index]) return;
    if (const Ref<PoolManager> pool = PoolManager::instance()) pool->ReuseObject(*placed[index], posItemSupportAction);
}

Routine CameraManager::waitFireSupport(Vec2 dropPoint) {
    co_await Seconds(Random::Range(0.f, kFireDelay));
    const Template& shell = GameManager::Instance->supportFire;
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!shell || !pool) co_return;
    const Vec2 p = dropPoint + Random::InUnitCircle() * kFireSpread;
    const Ref<Object> fire = pool->ReuseObject(shell, Vec3{p.x, p.y, 0.f});
    if (const Ref<SupportFire> aim = fire->Get<SupportFire>()) aim->targetPos = Vec3{p.x, p.y, 0.f};
}

void CameraManager::ResetCamera() {
    const float distance = std::abs(object().Position().x - m_ResetCamera.x);
    Tween::Move(object(), m_ResetCamera, distance / kResetSpeed).SetEase(Ease::Linear);
}

}  // namespace tv
