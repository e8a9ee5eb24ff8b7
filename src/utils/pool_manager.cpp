/*
 * Keeps a queue of copies per template and hands them out in rotation. A request first makes sure
 * that the container exists, then moves the queue's head to its tail and reuses it if it is
 * inactive, or else appends a new copy. Active state alone marks a copy as busy.
 */
#include "utils/pool_manager.hpp"

#include <algorithm>

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"

namespace tv {

PoolManager::ObjectInstance::ObjectInstance(Ref<Object> copy)
    : gameObject(copy), poolObjectScript(copy->Get<IReusable>()) {
    hasPoolObjectComponent = static_cast<bool>(poolObjectScript);
    copy->SetActive(false);
}

void PoolManager::ObjectInstance::SetParent(Ref<Object> parent, bool keepWorldPlacement) {
    transformParent = parent;
    gameObject->SetParent(parent, keepWorldPlacement);
}

Ref<Object> PoolManager::ObjectInstance::Reuse(Vec3 position, float rotation) {
    Object& copy = *gameObject;
    // A delayed call left from the last use would switch the copy off in the middle of the new
    // one.
    for (const auto& component : copy.ComponentList()) component->CancelCalls("Destroy");
    Tween::KillAll(copy);
    copy.SetActive(true);
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    if (hasPoolObjectComponent) poolObjectScript->OnObjectReuse();
    return gameObject;
}

Ref<PoolManager> PoolManager::instance() {
    if (!_instance) _instance = Find<PoolManager>();
    return _instance;
}

void PoolManager::CreatePool(const Template& prefab, int poolSize, Ref<Object> parent) {
    if (!parent) parent = &object();
    Pool& pool = poolDictionary.try_emplace(prefab).first->second;
    if (pool.container && !pool.container->IsActive() && pool.container->Parent() != parent) {
        pool.container->SetParent(parent, false);
    }
    if (pool.container) return;
    // Copies that were moved elsewhere can outlive the container and still count: a pool of 5 with
    // 2 survivors gets 3 more.
    Revive(prefab, pool, parent);
    while (std::ssize(pool.queue) < poolSize) AddCopy(prefab, pool);
}

Ref<Object> PoolManager::ReuseObject(const Template& prefab, Vec3 position, float rotation) {
    Pool& pool = poolDictionary[prefab];
    Revive(prefab, pool, &object());
    if (!pool.queue.empty()) {
        // Rotating before the check sends a busy head to the back too. With A busy and B free,
        // this request adds C and leaves B, A, C, so the next one hands out B.
        pool.queue.push_back(pool.queue.front());
        pool.queue.pop_front();
        ObjectInstance& head = pool.queue.back();
        if (head.gameObject && !head.gameObject->IsActive()) {
            // A copy that its last user hung under something now inactive comes home, or it would never show.
            if (head.gameObject->Parent() != pool.container) head.SetParent(pool.container);
            return head.Reuse(position, rotation);
        }
    }
    return AddCopy(prefab, pool).Reuse(position, rotation);
}

void PoolManager::Revive(const Template& prefab, Pool& pool, Ref<Object> parent) {
    if (pool.container) return;
    std::erase_if(pool.queue, [](const ObjectInstance& copy) { return !copy.gameObject; });
    pool.container = NewObject(prefab.Name() + " pool", parent);
}

PoolManager::ObjectInstance& PoolManager::AddCopy(const Template& prefab, Pool& pool) {
    ObjectInstance& copy = pool.queue.emplace_back(prefab.Instantiate());
    // A new copy sits in its container as its template places it: under a canvas, a world scale is not its own.
    copy.SetParent(pool.container, false);
    // The reference survives growth at the deque's ends, but not the erase in Revive.
    return copy;
}

TV_COMPONENT(PoolManager, Component)

}  // namespace tv
