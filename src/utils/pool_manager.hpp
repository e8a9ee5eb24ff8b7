#pragma once

#include <deque>
#include <map>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

namespace tv {

/// The scene's copies of templates, made ahead and handed out in turn. Every scene that spawns pooled objects has
/// one on an object of its own; it goes with the scene.
///
/// A copy is free while it is inactive. The pool never takes one back: copies switch themselves off.
class PoolManager final : public Component {
public:
    /// One copy and where it lives.
    class ObjectInstance {
    public:
        /// Wraps a freshly made copy and switches it off.
        explicit ObjectInstance(Ref<Object> copy);

        /// Puts the copy under `parent`, keeping its world placement unless told to keep its own.
        void SetParent(Ref<Object> parent, bool keepWorldPlacement = true);
        /// Switches the copy on (its enable hooks still see where it was left), places it and tells its
        /// `IReusable`. Delayed `Destroy` calls and tweens left from its last use are dropped first.
        Ref<Object> Reuse(Vec3 position, float rotation);

        Ref<Object> gameObject;
        Ref<Object> transformParent;
        /// The first `IReusable` component on the copy's root, looked up once.
        Ref<IReusable> poolObjectScript;
        bool hasPoolObjectComponent = false;
    };

    /// The queue of one template's copies, head first, and the object that holds them.
    struct Pool {
        Ref<Object> container;
        std::deque<ObjectInstance> queue;
    };

    /// The scene's pool manager, found by a search when the cached one has gone; none if the scene has none.
    static Ref<PoolManager> instance();

    bool Contains(const Template& prefab) const { return poolDictionary.contains(prefab); }

    /// Makes `poolSize` inactive copies under a new container below `parent` (this object for none), at its origin
    /// and unscaled. An existing pool keeps its copies; only a container that was destroyed is made again, and one
    /// that sits under an inactive parent moves to the new one, so that its copies can show.
    void CreatePool(const Template& prefab, int poolSize, Ref<Object> parent = {});

    /// The copy handed out least recently, active and placed, back in its container. When the head of the queue is
    /// busy or gone, the pool grows by one copy instead. A template without a pool gets one of a single copy.
    Ref<Object> ReuseObject(const Template& prefab, Vec3 position, float rotation = 0.f);

    std::map<Template, Pool> poolDictionary;

private:
    /// Makes the container again under `parent` if it was destroyed, and forgets the copies that went with it.
    static void Revive(const Template& prefab, Pool& pool, Ref<Object> parent);
    static ObjectInstance& AddCopy(const Template& prefab, Pool& pool);

    static inline Ref<PoolManager> _instance;
};

}  // namespace tv
