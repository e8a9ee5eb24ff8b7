/*
 * Lets a player into the arena after a chain of checks, answering a refusal with a toast. A tap
 * first checks the login, the player's file and the stage progress locally. Only then does one
 * routine ask the server whether the arena is open for this version, and a second one ask for the
 * player's record, which decides between the name dialog and the arena dialog.
 */
#include "pvp/arena_gate.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "pvp/arena_screen.hpp"
#include "state/arena_requests.hpp"
#include "state/game_static.hpp"
#include "state/social_login_controller.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(ArenaGate, Component, Loading, _dialogEnterName, Dialog_PVP, OnClickPVP)

namespace {

constexpr int kStagesToWin = 20;
// Must not be below `kStagesToWin`, or a player with no stage left would be refused.
constexpr int kNoStageLeft = 21;

void NetworkToast() {
    Utils::ShowToast(texts().Get("pvp.network"), 780, 50);
}

}  // namespace

int ArenaGate::FirstStageWithoutStars() {
    const auto& stages = GameStatic::StagePrefs;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // The index counts the stages passed before the first gap: levels 3, 1, 0, 2 give 2.
        if (stages[i].level == 0) return static_cast<int>(i);
    }
    return kNoStageLeft;
}

void ArenaGate::OnClickPVP() {
    maxStage = FirstStageWithoutStars();
    const int login = SocialLoginController::LoginKind();
    if (login != SocialLoginController::kNewAccountButton && login != SocialLoginController::kSignInButton) {
        Utils::ShowToast(texts().Get("pvp.login"), 700, 50);
    } else if (SocialLoginController::_myFile.empty()) {
        // The file's name is later sent as the user ID, so an empty one stops here.
        Utils::ShowToast(texts().Get("pvp.login"), 700, 50);
    } else if (maxStage < kStagesToWin) {
        // A first gap at index 19 is refused, and one at index 20 gets in.
        Utils::ShowToast(texts().Get("pvp.stage20"), 480, 50);
    } else {
        StartRoutine(GetVersion());
    }
    SoundManager::Play("ButtonClickSFX");
}

Routine ArenaGate::GetVersion() {
    // Lives in the routine's frame, so it lasts through the wait and ends with the routine,
    // whichever branch is taken.
    SpinnerCopy spinner(Loading);
    const ArenaCall<VersionPVP> call = ArenaServer::GetVersion();
    co_await Await(call);
    const ArenaReply<VersionPVP> reply = call.Reply();
    if (reply.Failed()) {
        NetworkToast();
        Log::Write("The arena's version could not be read: " + reply.error);
    } else if (reply.fixed) {
        NetworkToast();
    } else if (reply.record->isOpen == 1) {
        // `record` is read only after a failed and a fixed reply have been ruled out. The versions
        // must be equal; any difference leads to the update toast.
        if (reply.record->AndroidVersion == Device::Version()) {
            StartRoutine(GetPlayerPVPInfor(SocialLoginController::_myFile));
        } else {
            Utils::ShowPlainToast(texts().Get("pvp.update") + reply.record->AndroidVersion, 780, 50);
        }
    } else {
        Utils::ShowPlainToast(reply.record->Message, 880, 50);
    }
}

// The ID is taken by value, because a reference might not outlive the wait.
Routine ArenaGate::GetPlayerPVPInfor(std::string userID) {
    SpinnerCopy spinner(Loading);
    const ArenaCall<PlayerInfomation> call = ArenaServer::GetUserPVP(userID);
    co_await Await(call);
    const ArenaReply<PlayerInfomation> reply = call.Reply();
    if (reply.Failed()) {
        NetworkToast();
    } else if (reply.Is("0")) {
        // A reply of "0" leads to the name dialog instead of the arena.
        if (_dialogEnterName) {
            _dialogEnterName->SetActive(true);
        } else {
            Utils::ShowToast(texts().Get("map.not-yet"), 480, 50);
        }
    } else if (Dialog_PVP) {
        Dialog_PVP->SetActive(true);
    }
}

}  // namespace tv
