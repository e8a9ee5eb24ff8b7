/*
 * Shows the game's own tip cards behind the `AdClient` interface. `Load` marks the client ready if
 * there is a tip, and `Show` uses that up, makes a card and hands it the callback. The card ends
 * by a button or by its countdown, and both go through `End`, which reports the result.
 */
#include "services/house_advert.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/content/reflect.hpp"
#include "platform/content/template.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_COMPONENT(HouseCard, Component, tip, timer, countdown, progress, skip, close, rewardSeconds, OnClickSkip,
             OnClickClose)

namespace {

constexpr std::string_view kCard = "ui/house_card";

std::string TipKey(int index) {
    return fmt::format("advert.tip-{}", index + 1);
}

}  // namespace

void HouseCard::Play(bool rewarded, const std::string& tipText, std::function<void(AdResult)> done) {
    done_ = std::move(done);
    if (tip) tip->text = tipText;
    if (skip) skip->object().SetActive(rewarded);
    if (close) close->object().SetActive(!rewarded);
    if (timer) timer->SetActive(rewarded);
    if (rewarded) StartRoutine(CountDown());
}

Routine HouseCard::CountDown() {
    const double start = Time::RealNow();
    for (;;) {
        // With `rewardSeconds` at 5 and 1.2 seconds gone, 3.8 are left: the text says 4 and the
        // bar stands at 0.24.
        const double left = rewardSeconds - (Time::RealNow() - start);
        if (left <= 0.0) break;
        if (countdown) countdown->text = texts().Format("advert.reward-in", static_cast<int>(std::ceil(left)));
        if (progress) progress->fill = static_cast<float>(1.0 - left / rewardSeconds);
        co_await NextFrame();
    }
    End(AdResult::Finished);
}

void HouseCard::End(AdResult result) {
    if (!done_) return;
    // Emptying `done_` first makes a second `End` do nothing, such as a skip in the same frame as
    // the finish. The callback runs last, from a local, so it does not depend on the destroyed
    // card.
    const auto done = std::exchange(done_, {});
    object().SetActive(false);
    object().Destroy();
    done(result);
}

int HouseAdClient::TipCount() {
    int count = 0;
    while (texts().Has(TipKey(count))) ++count;
    return count;
}

void HouseAdClient::Load(std::function<void(bool)> done) {
    ready_ = TipCount() > 0;
    done(ready_);
}

void HouseAdClient::Show(std::function<void(AdResult)> done) {
    const Template card = Template::Load(kCard);
    if (!IsReady() || !card) {
        if (!card) Log::Fault(fmt::format("the house card '{}' is missing", kCard));
        return done(AdResult::Failed);
    }
    // Used up even if the card then turns out to be unusable, so another `Load` must come before
    // the next show.
    ready_ = false;
    const int tip = nextTip_;
    // Three tips go 0, 1, 2 and back to 0.
    nextTip_ = (nextTip_ + 1) % TipCount();

    const Ref<Object> made = card.InstantiateInactive();
    card_ = made->Get<HouseCard>();
    if (!card_) {
        Log::Fault(fmt::format("'{}' has no HouseCard", kCard));
        made->Destroy();
        return done(AdResult::Failed);
    }
    made->KeepAcrossScenes();
    made->SetActive(true);
    card_->Play(kind_ == Kind::Rewarded, texts().Get(TipKey(tip)), std::move(done));
}

}  // namespace tv
