/*
 * Keeps the login kind as an int in the save store's plain shelf; without a store, reading gives
 * `kNone` and writing does nothing.
 */
#include "state/social_login_controller.hpp"

#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"

namespace tv {

int SocialLoginController::LoginKind() {
    SaveStore* store = world().TryUse<SaveStore>();
    return store ? store->Plain().GetInt(kLoginKind) : kNone;
}

void SocialLoginController::SetLoginKind(int kind) {
    if (SaveStore* store = world().TryUse<SaveStore>()) store->Plain().SetInt(kLoginKind, kind);
}

}  // namespace tv
