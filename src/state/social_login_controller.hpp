#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace tv {

/// The signed-in account. Sign-in itself is built on this; the save manager keeps both members and the login kind.
class SocialLoginController : public Component {
public:
    /// The account's user id on the game server; empty for none.
    static inline std::string _myFile;
    /// The address of the account's picture.
    static inline std::string _avatar;

    /// The plain entry of the save store that holds the login kind.
    static constexpr const char* kLoginKind = "login";
    /// The login kinds that the save store keeps, named by the buttons that give them.
    enum Kind { kNone = 0, kNewAccountButton = 1, kSignInButton = 2, kGuest = 3 };

    /// The stored login kind; 0 without a save store.
    static int LoginKind();
    /// Kept with the next save.
    static void SetLoginKind(int kind);
};

}  // namespace tv
