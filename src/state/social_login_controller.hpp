#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace tv {

/// The signed-in account. Sign-in itself is built on this; the save manager keeps both members.
class SocialLoginController : public Component {
public:
    /// The account's user id on the game server; empty for none.
    static inline std::string _myFile;
    /// The address of the account's picture.
    static inline std::string _avatar;
};

}  // namespace tv
