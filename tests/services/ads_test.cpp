/*
 * Checks how adverts are chosen, loaded and reported, first with fake networks and then with the
 * game's own house cards. The fakes answer within the call and write to one log, so a test can
 * compare the exact order of requests as a string. The house cards run on the scene's clock
 * instead, so those tests step time and tap buttons. In both, an `Owner` component collects the
 * result codes that reach the one who asked.
 */
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "services/ads_controller.hpp"
#include "services/house_advert.hpp"
#include "services_test.hpp"

namespace tv {
namespace {

/// An advert client that reports at once and writes what it is asked into a shared log.
struct FakeAd final : AdClient {
    // The log is held by reference and shared by all four fakes, which is what puts their calls
    // into one sequence.
    FakeAd(std::string name, std::string& log) : name(std::move(name)), log(log) {}

    std::string name;
    std::string& log;
    bool initialised = true, loads = true, ready = false;
    AdResult result = AdResult::Finished;

    bool IsInitialised() const override { return initialised; }
    void Initialise(std::function<void(bool)> done) override {
        log += name + " init ";
        initialised = true;
        done(true);
    }
    void Load(std::function<void(bool)> done) override {
        log += name + " load ";
        // The state is set before the callback runs, so code that asks `IsReady` from inside it
        // sees the new value.
        ready = loads;
        done(loads);
    }
    bool IsReady() const override { return ready; }
    void Show(std::function<void(AdResult)> done) override {
        log += name + " show ";
        // Showing uses the advert up, so the client is not ready again until another load
        // succeeds.
        ready = false;
        done(result);
    }
};

struct Owner final : Component {
    std::vector<int> heard;
};

class AdsTest : public ServicesTest {
protected:
    /// Two networks of fakes, named A (the first) and B.
    void UseFakes() {
        std::array<AdNetworks::Network, 2> networks;
        const char* names[] = {"A", "B"};
        for (int n = 0; n < 2; ++n) {
            auto full = std::make_unique<FakeAd>(std::string(names[n]) + "-full", log_);
            auto rewarded = std::make_unique<FakeAd>(std::string(names[n]) + "-rewarded", log_);
            // The networks take ownership below, so the fixture keeps plain pointers through which
            // tests change the flags later.
            full_[n] = full.get();
            rewarded_[n] = rewarded.get();
            networks[n] = {std::move(full), std::move(rewarded)};
        }
        // The networks must be provided before `MakeServices`, which already loads from them; a
        // test sets its starting flags between the two calls.
        world_.Provide(std::make_shared<AdNetworks>(std::move(networks)));
    }
    void ShowRewarded() {
        AdsController::ShowAds(owner_.get(), [this](int code) { owner_->heard.push_back(code); });
    }

    std::string log_;
    FakeAd* full_[2] = {};
    FakeAd* rewarded_[2] = {};
    Ref<Owner> owner_ = NewObject("owner")->Add<Owner>();
};

TEST_F(AdsTest, SetUpLoadsEveryClientAndInitialisesThoseThatNeedIt) {
    UseFakes();
    full_[1]->initialised = false;
    rewarded_[0]->loads = false;
    MakeServices();
    // Full-screen clients load in network order, but rewarded ones start with B. Only B-full needs
    // initialising, and its load waits for that. The failed load of A-rewarded does not matter to
    // the flag, because one rewarded advert is enough.
    EXPECT_EQ(log_, "A-full load B-full init B-full load B-rewarded load A-rewarded load ");
    EXPECT_TRUE(AdsController::IsRewardedLoaded());
}

TEST_F(AdsTest, ARewardedAdvertReportsOneForFinishedZeroForFailedAndNothingWhenSkipped) {
    UseFakes();
    MakeServices();
    const std::pair<AdResult, std::vector<int>> cases[] = {
        {AdResult::Finished, {1}}, {AdResult::Failed, {0}}, {AdResult::Skipped, {}}};
    for (const auto& [result, heard] : cases) {
        owner_->heard.clear();
        log_.clear();
        rewarded_[1]->result = result;
        ShowRewarded();
        EXPECT_EQ(owner_->heard, heard);
        // The second network comes first for rewarded adverts, and only it loads again.
        EXPECT_EQ(log_, "B-rewarded show B-rewarded load ");
    }
}

TEST_F(AdsTest, WithNothingReadyNothingShowsNothingIsHeardAndEveryClientIsAsked) {
    UseFakes();
    // With each load failing during set-up, no client is ready when the test asks for an advert.
    for (FakeAd* client : {full_[0], full_[1], rewarded_[0], rewarded_[1]}) client->loads = false;
    MakeServices();
    log_.clear();
    ShowRewarded();
    // A request that finds nothing ready starts loads instead, so a later one may succeed. The
    // owner is not told, not even with the 0 that a failed advert gives.
    EXPECT_EQ(log_, "A-rewarded load B-rewarded load ");
    AdsController::ShowAdFull();
    EXPECT_EQ(log_, "A-rewarded load B-rewarded load A-full load B-full load ");
    EXPECT_TRUE(owner_->heard.empty());
    EXPECT_FALSE(AdsController::IsRewardedLoaded());
}

TEST_F(AdsTest, InterstitialsPreferTheFirstNetworkAndShowingRewardedClearsTheLoadedFlag) {
    UseFakes();
    MakeServices();
    log_.clear();
    AdsController::ShowAdFull();
    EXPECT_EQ(log_, "A-full show A-full load ");

    // B still has the advert from set-up, so it is shown once. It is skipped, which reports
    // nothing, and its reload then fails, so the next request has to fall back on A.
    rewarded_[1]->loads = false;
    rewarded_[1]->result = AdResult::Skipped;
    ShowRewarded();
    EXPECT_FALSE(AdsController::IsRewardedLoaded()) << "the first network's advert is still ready, but unseen";
    ShowRewarded();  // from the first network now
    // A's advert finished and its reload succeeded, which sets the flag again. The single 1 heard
    // comes from this second advert.
    EXPECT_TRUE(AdsController::IsRewardedLoaded());
    EXPECT_EQ(owner_->heard, std::vector<int>{1});
}

/// The game's own adverts: house cards with a tip.
class HouseCardTest : public ServicesTest {
protected:
    // No networks are provided here, so the controller works with the house cards.
    HouseCardTest() { MakeServices(); }

    Ref<HouseCard> Card() { return Find<HouseCard>(); }

    Ref<Owner> owner_ = NewObject("owner")->Add<Owner>();
};

TEST_F(HouseCardTest, ARewardedCardFinishesAfterItsSecondsEvenWhileTheGameIsPaused) {
    ASSERT_TRUE(AdsController::IsRewardedLoaded());
    // A scale of 0 stops game time, so the card can only end if it counts real time.
    Time::SetScale(0.f);
    AdsController::ShowAds(owner_.get(), [this](int code) { owner_->heard.push_back(code); });
    Step();
    ASSERT_TRUE(Card());
    EXPECT_FALSE(AdsController::IsRewardedLoaded());
    EXPECT_FALSE(Card()->close->object().IsActive());
    EXPECT_THAT(Card()->countdown->text, testing::HasSubstr("5"));
    EXPECT_THAT(Card()->tip->text, testing::Not(testing::IsEmpty()));
    // The card lasts 5 seconds: at 4.5 nothing has been reported, and the further 0.6 passes the
    // end.
    Run(4.5f);
    EXPECT_TRUE(owner_->heard.empty());
    Tap({20.f, 20.f});  // the shade takes it; the card stays
    Run(0.6f);
    EXPECT_EQ(owner_->heard, std::vector<int>{1});
    EXPECT_FALSE(Card());
    EXPECT_TRUE(AdsController::IsRewardedLoaded());
    Time::SetScale(1.f);

    // The one who asked is gone by the end: the result is dropped.
    AdsController::ShowAds(owner_.get(), [](int) { ADD_FAILURE() << "called back"; });
    // The callback belongs to the owner, so destroying the owner while the card is up must keep it
    // from being called. The 6 seconds reach past the card's end.
    owner_->object().Destroy();
    Run(6.f);
    EXPECT_FALSE(Card());
}

TEST_F(HouseCardTest, ASkippedCardReportsNothingAndTheNextCardShowsAnotherTip) {
    AdsController::ShowAds(owner_.get(), [this](int code) { owner_->heard.push_back(code); });
    Step();
    // Copies the text, because this card is gone by the time the tips are compared.
    const std::string firstTip = Card()->tip->text;
    TapIn<HouseCard>("card/skip");
    // Runs past the full 5 seconds, so a countdown that went on after the skip would show up as a
    // result.
    Run(6.f);
    EXPECT_TRUE(owner_->heard.empty());
    EXPECT_FALSE(Card());

    AdsController::ShowAdFull();
    Step();
    ASSERT_TRUE(Card());
    // A full-screen card has no reward to wait for, so it offers neither skip nor countdown and
    // can be closed at once.
    EXPECT_FALSE(Card()->skip->object().IsActive());
    EXPECT_FALSE(Card()->timer->IsActive());
    AdsController::ShowAdFull();  // one card at a time
    Step();
    EXPECT_EQ(FindAll<HouseCard>().size(), 1u);
    TapIn<HouseCard>("card/close");
    EXPECT_FALSE(Card());
    AdsController::ShowAds(owner_.get(), [this](int code) { owner_->heard.push_back(code); });
    Step();
    EXPECT_NE(Card()->tip->text, firstTip);
}

}  // namespace
}  // namespace tv
