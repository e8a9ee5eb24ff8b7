#pragma once

#include <string>

#include "battle/end_dialogs.hpp"
#include "battle/pvp_controller.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

/// The arena's fight as the lobby starts it: both sides come from the arena state, and the result goes to the
/// server through a `PVPReport`.
class PVPMatch final : public PVPController {
protected:
    PVPSides Sides() const override;
    void Report(bool won) override;
};

/// Tells the server how one fight ended. It lives on an object of its own that outlives the battle scene, so a
/// player who leaves at once keeps a won rank; it removes itself when done.
///
/// A win first asks for the rank swap and writes both histories only once the server answers "1"; a loss writes both
/// histories. Each request waits for the reply before the next; nothing is retried. A rank that is not decimal text
/// sends no swap; a power that is not counts as 0.
class PVPReport final : public Component {
public:
    struct Fight {
        PlayerInfomation player, opponent;
        PVPFormationHistory playerTeam, opponentTeam;
        bool won = false;
    };

    /// Starts the report; `waitView` is shown until it ends, when the scene still holds it.
    static Ref<PVPReport> Send(Fight fight, Ref<Object> waitView);
    /// While one runs.
    bool IsRunning() const { return running_; }

private:
    Routine Run(Fight fight);
    void End();

    bool running_ = false;
    Ref<Object> waitView_;
};

/// The arena's victory: three stars grow in while its opening clip runs, an advert may show, the game is saved,
/// and the way back to the map opens when the clip ends. It carries no reward: the rank comes from the report.
class DialogWinPVP final : public EndDialog {
public:
    Ref<Object> star_1, star_2, star_3;
    Ref<Button> btnBack;

    void OnEnable() override { CheckAds(); }
    void Start() override;

    void CheckAds();
    /// The clip's events.
    void SetStar() { ThreeStar(); }
    void AnimationEnded();
    void OneStar();
    void TwoStar();
    void ThreeStar();

private:
    void Grow(int count);
};

}  // namespace tv
