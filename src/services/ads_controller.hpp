#pragma once

#include <array>
#include <functional>
#include <memory>

#include "services/ad_client.hpp"
#include "services/one_per_process.hpp"
#include "services/owned_callback.hpp"

namespace tv {

/// Where adverts come from: a world service that the controller reads when it starts. Each of the two networks has
/// an interstitial and a rewarded client, or none. The game's own are the house cards, on the first network; tests
/// hand in others.
struct AdNetworks {
    struct Network {
        std::unique_ptr<AdClient> interstitial, rewarded;
    };
    std::array<Network, 2> networks;

    /// The house cards.
    AdNetworks();
    explicit AdNetworks(std::array<Network, 2> given) : networks(std::move(given)) {}
};

/// The adverts: an interstitial after some battles, and a rewarded one that the player chooses to watch for a
/// reward. It loads one of each on every client at start, shows whichever network has one ready, and loads the next
/// on the network just used. Interstitials come from the first network before the second, rewarded adverts from the
/// second before the first. Failed set-ups and loads are not tried again until a show finds nothing ready.
class AdsController final : public OnePerProcess<AdsController> {
public:
    static constexpr int kFirst = 0, kSecond = 1;

    /// Shows an interstitial if one is ready; nothing comes back.
    static void ShowAdFull();
    /// Shows a rewarded advert if one is ready. `onFinished` hears 1 when it was watched to the end and 0 when it
    /// failed; nothing when it was skipped or none was ready, nor once `owner` is gone.
    static void ShowAds(Entity* owner, std::function<void(int)> onFinished);
    /// A rewarded load has succeeded on either network since a rewarded advert was last shown.
    static bool IsRewardedLoaded();

    void RequestInterstitial(int network);
    void RequestRewarded(int network);
    void InitFullAds();
    void InitRewardedAds();

    void Start() override;

private:
    AdClient* Interstitial(int network) const;
    AdClient* Rewarded(int network) const;
    void ShowRewarded(int network, OwnedCallback<int> onFinished);

    bool rewardedLoaded_ = false;
};

}  // namespace tv
