#pragma once

#include <string>

#include "platform/scene/object.hpp"
#include "services/ad_client.hpp"

namespace tv {

class Button;
class Image;
class Text;

/// The card that the game shows where an advert would go: a tip of the game, told as what it is. An interstitial
/// card waits for its close button; a rewarded one counts its seconds down on real time, so a paused game does not
/// hold it, and finishes by itself, or is skipped. A card taken down in any other way reports nothing.
class HouseCard final : public Component {
public:
    Ref<Text> tip;
    /// Shown on rewarded cards only: the countdown and the bar.
    Ref<Object> timer;
    Ref<Text> countdown;
    /// Fills up as the seconds pass.
    Ref<Image> progress;
    Ref<Button> skip;
    Ref<Button> close;
    /// How long a rewarded card lasts.
    float rewardSeconds = 5.f;

    /// Shows the tip, and reports once when the card ends.
    void Play(bool rewarded, const std::string& tipText, std::function<void(AdResult)> done);

    void OnClickSkip() { End(AdResult::Skipped); }
    void OnClickClose() { End(AdResult::Closed); }

private:
    Routine CountDown();
    void End(AdResult result);

    std::function<void(AdResult)> done_;
};

/// The house cards as an advert client: always set up, ready as soon as it has a tip to show, one tip after another.
/// A show while a card is up, or without a tip, fails.
class HouseAdClient final : public AdClient {
public:
    enum class Kind { Interstitial, Rewarded };

    explicit HouseAdClient(Kind kind) : kind_(kind) {}

    /// The texts `advert.tip-1`, `advert.tip-2`... up to the first that is missing.
    static int TipCount();

    bool IsInitialised() const override { return true; }
    void Initialise(std::function<void(bool)> done) override { done(true); }
    void Load(std::function<void(bool)> done) override;
    bool IsReady() const override { return ready_ && !card_; }
    void Show(std::function<void(AdResult)> done) override;

private:
    Kind kind_;
    bool ready_ = false;
    int nextTip_ = 0;
    Ref<HouseCard> card_;
};

}  // namespace tv
