/*
 * Keeps adverts loaded on up to two networks and shows one on request. At start each client is set
 * up if it needs to be, and a successful set-up leads straight to its first load. The static show
 * calls look up the one controller, walk the networks in their order of preference and use the
 * first client that is ready. When that advert ends, its client is asked for the next one; when
 * none was ready, both networks are asked to load and nothing is shown. Client callbacks hold a
 * `Ref` to the controller and test it, since a report may arrive after the controller is gone.
 */
#include "services/ads_controller.hpp"

#include "platform/content/reflect.hpp"
#include "platform/scene/world.hpp"
#include "services/house_advert.hpp"

namespace tv {

TV_COMPONENT(AdsController, Component)

AdNetworks::AdNetworks() {
    networks[AdsController::kFirst] = {std::make_unique<HouseAdClient>(HouseAdClient::Kind::Interstitial),
                                       std::make_unique<HouseAdClient>(HouseAdClient::Kind::Rewarded)};
}

namespace {

/// Sets a client up if need be, then asks it for an advert.
void Prepare(AdClient* client, Ref<AdsController> controller, void (AdsController::*request)(int), int network) {
    if (!client) return;
    if (client->IsInitialised()) return (controller.get()->*request)(network);
    client->Initialise([controller, request, network](bool succeeded) {
        if (AdsController* alive = controller.get(); alive && succeeded) (alive->*request)(network);
    });
}

}  // namespace

void AdsController::Start() {
    InitFullAds();
    InitRewardedAds();
}

void AdsController::InitFullAds() {
    for (int network : {kFirst, kSecond})
        Prepare(Interstitial(network), this, &AdsController::RequestInterstitial, network);
}

void AdsController::InitRewardedAds() {
    for (int network : {kSecond, kFirst}) Prepare(Rewarded(network), this, &AdsController::RequestRewarded, network);
}

void AdsController::RequestInterstitial(int network) {
    if (AdClient* client = Interstitial(network)) client->Load([](bool) {});
}

void AdsController::RequestRewarded(int network) {
    AdClient* client = Rewarded(network);
    if (!client) return;
    client->Load([self = Ref<AdsController>(this)](bool succeeded) {
        // A failed load leaves the flag alone, so it cannot undo a success on the other network.
        if (succeeded && self) self->rewardedLoaded_ = true;
    });
}

void AdsController::ShowAdFull() {
    const Ref<AdsController> self = Instance();
    if (!self) return;
    for (int network : {kFirst, kSecond}) {
        AdClient* client = self->Interstitial(network);
        if (!client || !client->IsReady()) continue;
        client->Show([self, network](AdResult) {
            if (self) self->RequestInterstitial(network);
        });
        return;
    }
    self->RequestInterstitial(kFirst);
    self->RequestInterstitial(kSecond);
}

void AdsController::ShowAds(Entity* owner, std::function<void(int)> onFinished) {
    const Ref<AdsController> self = Instance();
    if (!self) return;
    for (int network : {kSecond, kFirst}) {
        AdClient* client = self->Rewarded(network);
        if (!client || !client->IsReady()) continue;
        // `onFinished` is moved inside the loop, which is sound only because the return follows at
        // once.
        self->ShowRewarded(network, {owner, std::move(onFinished)});
        return;
    }
    self->RequestRewarded(kFirst);
    self->RequestRewarded(kSecond);
}

void AdsController::ShowRewarded(int network, OwnedCallback<int> onFinished) {
    // Cleared before the show, because a client may report at once: the load requested in that
    // report can set the flag again, and clearing it afterwards would lose that.
    rewardedLoaded_ = false;
    Rewarded(network)->Show([self = Ref<AdsController>(this), network, onFinished](AdResult result) {
        if (result == AdResult::Finished) onFinished(1);
        if (result == AdResult::Failed) onFinished(0);
        if (self) self->RequestRewarded(network);
    });
}

bool AdsController::IsRewardedLoaded() {
    const Ref<AdsController> self = Instance();
    return self && self->rewardedLoaded_;
}

AdClient* AdsController::Interstitial(int network) const {
    // Null when the network has no such client, which callers must check; `at` throws for a number
    // other than 0 or 1.
    return world().Use<AdNetworks>().networks.at(network).interstitial.get();
}

AdClient* AdsController::Rewarded(int network) const {
    return world().Use<AdNetworks>().networks.at(network).rewarded.get();
}

}  // namespace tv
