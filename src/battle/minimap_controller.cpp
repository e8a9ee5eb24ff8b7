/*
 * Keeps a list of owner and icon pairs and, on LateUpdate, moves the icons to where their owners
 * fall on the strip. OnCreate makes the pools that AddObject draws icons from. DrawObject must
 * measure width and height from the corners before it calls OnStrip, which scales by them.
 */
#include "battle/minimap_controller.hpp"

#include <algorithm>

#include "battle/game_manager.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/rect.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

TV_COMPONENT(MinimapController, Component, miniCamera, UpperLeft, UpperRight, LowerLeft, LowerRight, iconA, iconB,
             iconBoss, fieldAspect)

namespace {
constexpr int kIconCopies = 50;
}

void MinimapController::OnCreate() {
    listMinimapObjects.clear();
    const Ref<Object> holder = FindWithTag("GameManager");
    if (const Ref<GameManager> manager = holder ? holder->Get<GameManager>() : nullptr;
        manager && !manager->minimapController) {
        manager->minimapController = this;
    }
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) return;
    const Ref<Object> self = &object();
    pool->CreatePool(iconA, kIconCopies, self);
    pool->CreatePool(iconB, kIconCopies, self);
    pool->CreatePool(iconBoss, 1, self);
}

void MinimapController::AddObject(const Template& kind, Ref<Object> owner) {
    if (!owner) return;
    // Dropping the old pair first keeps one entry per owner; removal relies on this, as it erases
    // only the first match.
    RemoveObjectInMap(owner);
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) return;
    listMinimapObjects.push_back({owner, pool->ReuseObject(kind, object().Position())});
}

void MinimapController::RemoveObjectInMap(Ref<Object> owner) {
    const auto found = std::ranges::find(listMinimapObjects, owner, &MinimapObject::owner);
    if (found == listMinimapObjects.end()) return;
    if (found->icon) found->icon->SetActive(false);
    listMinimapObjects.erase(found);
}

Vec2 MinimapController::OnStrip(Vec2 worldPoint) const {
    const Vec2 v = miniCamera->WorldToViewport(worldPoint);
    const Vec2 lowerLeft = Vec2(LowerLeft->localPosition);
    const float right = LowerRight->localPosition.x, top = UpperRight->localPosition.y;
    // With a left corner at -200, a right one at 200 and a width of 400, a viewport x of 0.75
    // gives 100, while 1.2 gives 280 and is held at 200.
    return {std::clamp(v.x * width + lowerLeft.x, lowerLeft.x, right),
            std::clamp(v.y * height + lowerLeft.y, lowerLeft.y, top)};
}

void MinimapController::DrawObject() {
    if (!miniCamera || !UpperLeft || !UpperRight || !LowerLeft || !LowerRight) return;
    // The camera's view takes the proportion of its share of the screen: give it one of the field's.
    const Vec2 screen = world().Use<Screen>().size;
    // A 1600 by 900 screen with an aspect of 4 gives 1600 / 3600 = 0.44: full width and 0.44 of
    // the height, so 1600 by 400. The floor of 1 avoids dividing by a zero height.
    const float share = screen.x / std::max(fieldAspect * screen.y, 1.f);
    miniCamera->viewport = share <= 1.f ? Box{{0.f, 0.f}, {1.f, share}} : Box{{0.f, 0.f}, {1.f / share, 1.f}};

    width = std::abs(UpperLeft->localPosition.x - UpperRight->localPosition.x);
    height = std::abs(UpperLeft->localPosition.y - LowerRight->localPosition.y);
    // Walks a copy, so a change to the list during the loop cannot invalidate it.
    for (const MinimapObject& entry : std::vector(listMinimapObjects)) {
        if (!entry.owner || !entry.icon) continue;
        if (const Ref<Rect> place = entry.icon->Get<Rect>()) place->position = OnStrip(Vec2(entry.owner->Position()));
    }
}

}  // namespace tv
