#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// The title scene: the title's tune, the music and sound switches, the treasure chests' first timers and, for a
/// player who has not signed in, the login panel. Its start button closes the gate onto the world map.
class SceneMenu final : public Component {
public:
    /// The "off" markers over the music and sound buttons.
    Ref<Object> musicX, soundX;
    /// The login panel, and the title's button that opens it.
    Ref<Object> _loginDialog, _loginButton;

    /// The stored plain texts that hold the last free claims of the silver and the gold chest.
    static constexpr const char* kSilverChestClaim = "_lastDateTime1";
    static constexpr const char* kGoldChestClaim = "_lastDateTime2";

    void OnCreate() override;
    /// The back key closes the login panel, as its close button does, unless a sign-in form or the account's wait lies
    /// over it.
    void Update() override;

    void OnClickStart();
    void OnClickMusic();
    void OnClickSound();
    void ShowLoginDialog();
};

}  // namespace tv
