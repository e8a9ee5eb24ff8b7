/*
 * Starts the timed return of pooled copies and parks skill objects at their reset place.
 */
#include "utils/reusable.hpp"

#include "platform/content/reflect.hpp"

namespace tv {

void DestroyObject::OnObjectReuse() {
    // Calling by name lets the pool cancel a pending call at the next hand-out.
    CallAfter(delay, "Destroy");
}

void ReusableBase::ResetDefault() {
    object().SetPosition(RESET_POSITION);
    object().SetLocalScale(RESET_SCALE);
}

TV_COMPONENT(PoolObject, Component, Destroy)
TV_COMPONENT(DestroyObject, Component, delay, Destroy)
TV_COMPONENT(DestroyGameObject, DestroyObject)
TV_COMPONENT(ReusableBase, Component, RESET_POSITION, RESET_SCALE, Destroy, ResetDefault)
TV_COMPONENT(PrePooling, Component, txtHpPrefab)

}  // namespace tv
