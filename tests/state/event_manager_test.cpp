/*
 * Drives the event bus through its static calls and checks who hears what, and in which order.
 * Each listener appends its name to one log shared by the fixture, so an expected list of names
 * proves both delivery and order. A listener's optional follow-up then removes or adds listeners,
 * triggers another event or reads the payload from inside the delivery. The bus is a component in
 * the test's world, so the last tests destroy it and check what the static calls do without one.
 */
#include "state/event_manager.hpp"

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/scene/object.hpp"
#include "state/event_id.hpp"
#include "state/records/ids.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes its name into the shared log when it hears anything, then does `then`.
struct Listener : Component {
    // Set by NewListener before any registration, since Hear writes through it.
    std::vector<std::string>* heard = nullptr;
    std::string name;
    // Runs after the name is logged, so whatever a nested event logs comes behind this listener's
    // own entry.
    std::function<void(const EventParam&)> then;

    void Hear(const EventParam& param) {
        heard->push_back(name);
        if (then) then(param);
    }
};

class EventBus : public WorldTest {
protected:
    void SetUp() override {
        bus_ = NewObject("bus");
        bus_->Add<EventManager>();
    }

    // Makes a listener that hears nothing yet. The object takes its name first, because the string
    // is moved away at the end.
    Listener& NewListener(std::string name) {
        Listener& listener = *NewObject(name)->Add<Listener>();
        listener.heard = &heard_;
        listener.name = std::move(name);
        return listener;
    }
    Listener& Listen(const EventKey& key, std::string name) {
        Listener& listener = NewListener(std::move(name));
        EventManager::RegisterListener(key, &listener, &Listener::Hear);
        return listener;
    }

    Ref<Object> bus_;
    std::vector<std::string> heard_;
};

TEST_F(EventBus, TellsKeysApartByTheirEnumAndNotJustTheirNumber) {
    Listen(EventID::Currency::gold, "gold");
    Listen(EventID::GameState::START, "start");
    Listen(EnumID::SoldierID::ID_61001, "soldier");
    // Text keys match by content: this one is built as SKILLID_90003, so the literal SKILLID_90003
    // below reaches it and SKILLID_90004 reaches nobody.
    Listen("SKILL" + EnumID::NameOf(EnumID::PlayerID::ID_90003), "pvp skill");

    EventManager::TriggerEvent(EventID::GameState::START);
    EventManager::TriggerEvent(EventID::Currency::gold);
    // With a bus present, an event nobody hears is normal and must print nothing.
    testing::internal::CaptureStderr();
    EventManager::TriggerEvent(EventID::Currency::diamond);  // nobody listens
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EventManager::TriggerEvent(EnumID::SoldierID::ID_61001);
    EventManager::TriggerEvent("SKILLID_90003");
    EventManager::TriggerEvent("SKILLID_90004");
    EXPECT_THAT(heard_, ElementsAre("start", "gold", "soldier", "pvp skill"));
    EXPECT_NE(EventKey(EventID::Currency::gold), EventKey(EventID::GameState::START));
    EXPECT_NE(EventKey(EventID::Currency::gold), EventKey("0"));
}

// In the first round the removed third is still called and the added late is not. The second round
// shows the changes: first and third are gone, and late comes behind second.
TEST_F(EventBus, DeliversToTheListAsItStoodWhenTheTriggerBegan) {
    const EventKey key = EventID::Player::SKILL_BLOCK;
    Listener& first = Listen(key, "first");
    Listener& second = Listen(key, "second");
    Listener& third = Listen(key, "third");
    first.then = [&](const EventParam&) {
        EventManager::RemoveListener(key, &first, &Listener::Hear);
        first.then = nullptr;
    };
    second.then = [&](const EventParam&) {
        EventManager::RemoveListener(key, &third, &Listener::Hear);
        Listen(key, "late");
        second.then = nullptr;
    };

    EventManager::TriggerEvent(key);
    EXPECT_THAT(heard_, ElementsAre("first", "second", "third"));
    heard_.clear();
    EventManager::TriggerEvent(key);
    EXPECT_THAT(heard_, ElementsAre("second", "late"));
}

// A nested trigger returns only after its listeners ran. A queue would log "outer done" before
// "inner".
TEST_F(EventBus, DeliversNestedEventsAtOnce) {
    Listener& outer = Listen(EventID::CampA::CLOSE_UI, "outer");
    Listen(EventID::CampA::UPGRADE_SUCCESS, "inner");
    outer.then = [&](const EventParam&) {
        EventManager::TriggerEvent(EventID::CampA::UPGRADE_SUCCESS);
        heard_.push_back("outer done");
    };
    EventManager::TriggerEvent(EventID::CampA::CLOSE_UI);
    EXPECT_THAT(heard_, ElementsAre("outer", "inner", "outer done"));
}

TEST_F(EventBus, CallsACallbackAddedTwiceTwiceAndRemovesBothAtOnce) {
    Listener& twice = Listen(EventID::Bag::PICK, "twice");
    // Listen registered the same callback already, so this makes the second entry; the single
    // removal below must clear both.
    EventManager::RegisterListener(EventID::Bag::PICK, &twice, &Listener::Hear);
    EventManager::TriggerEvent(EventID::Bag::PICK);
    EXPECT_THAT(heard_, ElementsAre("twice", "twice"));
    heard_.clear();
    EventManager::RemoveListener(EventID::Bag::PICK, &twice, &Listener::Hear);
    EventManager::TriggerEvent(EventID::Bag::PICK);
    EXPECT_THAT(heard_, IsEmpty());
}

TEST_F(EventBus, DropsTheListenersOfDestroyedOwners) {
    Listener& gone = Listen(EventID::Player::DEAD, "gone");
    Listen(EventID::Player::DEAD, "stays");
    gone.object().Destroy();
    // The trigger comes a frame after the destroy, when the owner is gone; nobody removed its
    // registration by hand.
    Step();
    EventManager::TriggerEvent(EventID::Player::DEAD);
    EXPECT_THAT(heard_, ElementsAre("stays"));
}

TEST_F(EventBus, HandsOverPayloadsAndCallbacksBoundToTheirMaker) {
    Listener& camera = Listen(EventID::Support::SKILL, "camera");
    // Not registered for any event: it serves only as the owner the callback is bound to.
    Listener& button = NewListener("button");
    int cooldown = 0;
    camera.then = [&](const EventParam& param) {
        EXPECT_TRUE(param.key.Is<EventID::Support>());
        ASSERT_NE(param.Entry<int>("int"), nullptr);
        EXPECT_EQ(*param.Entry<int>("int"), 2);
        EXPECT_EQ(param.Entry<int>("action"), nullptr);  // of another kind
        if (const auto* done = param.Entry<EventIntAction>("action")) (*done)(75);
    };
    const EventIntAction done{&button, [&](int seconds) { cooldown = seconds; }};
    EventManager::TriggerEvent(EventID::Support::SKILL, EventDictionary{{"int", 2}, {"action", done}});
    EXPECT_EQ(cooldown, 75);

    button.object().Destroy();
    Step();
    EventManager::TriggerEvent(EventID::Support::SKILL, EventDictionary{{"int", 2}, {"action", done}});
    EXPECT_EQ(cooldown, 75) << "the button is gone, so its callback is too";
    EXPECT_THAT(heard_, ElementsAre("camera", "camera"));
}

TEST_F(EventBus, FollowsTheSceneToItsNewBus) {
    Listener& old = Listen(EventID::Notification::Hero, "old");
    bus_->Destroy();
    Step();
    testing::internal::CaptureStderr();
    EventManager::RemoveListener(EventID::Notification::Hero, &old);  // quiet, as in a teardown
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(EventManager::Instance(), nullptr);
    testing::internal::CaptureStderr();
    EventManager::TriggerEvent(EventID::Notification::Hero);  // unheard, and said so
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("needs one active EventManager"));

    Make("EventManager: {}");  // as a scene carries it
    Listen(EventID::Notification::Hero, "new");
    EventManager::TriggerEvent(EventID::Notification::Hero);
    // The registration on the first bus does not carry over: the old listener still exists, but
    // only the new one hears this.
    EXPECT_THAT(heard_, ElementsAre("new"));
}

TEST_F(EventBus, FaultsARegistrationThatNoBusCouldEverDeliver) {
    bus_->Destroy();
    Step();
    // Without a bus this registration could never be served, so it records a fault that names
    // EventManager.
    Listen(EventID::Notification::Skill, "unheard");
    EXPECT_THAT(Log::TakeFaults(), ElementsAre(testing::HasSubstr("EventManager")));
}

}  // namespace
}  // namespace tv
