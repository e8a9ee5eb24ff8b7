#pragma once

#include <string>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

/// The way into the arena from the hub's arena button. A player signed in with a social account who has won stars
/// on the first twenty stages is let through once the server says the arena is open for exactly this version of the
/// game: to name creation without an arena record, to the lobby with one. Every refusal is a toast.
class ArenaGate final : public Component {
public:
    /// Index of the first stage without stars, worked out on each tap; 21 when all have stars.
    int maxStage = 21;
    /// The wait spinner, copied while a request of the gate runs.
    Template Loading;
    Ref<Object> _dialogEnterName;
    Ref<Object> Dialog_PVP;

    void OnClickPVP();

    /// The first stage without stars, 21 when every stage has some.
    static int FirstStageWithoutStars();

private:
    Routine GetVersion();
    Routine GetPlayerPVPInfor(std::string userID);
};

}  // namespace tv
