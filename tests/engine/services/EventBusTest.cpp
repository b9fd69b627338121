/*
 * Sends messages through EventBus and checks which listeners get them and in what order. Listeners
 * are added through an EventGroup, which owns them and removes them when it is destroyed. Handlers
 * append names to a shared list, so its order is the order of delivery.
 */
#include "engine/services/EventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"

namespace engine {
namespace {

struct Ping : IEventMessage {
    int value = 0;
};
struct LoudPing : Ping {};

class EventBusTest : public ServicesTest {
  protected:
    // The name is copied into the handler, but the list is reached through the fixture, which must
    // outlive the group.
    EventHandler Record(std::string name) {
        return [this, name](const IEventMessage&) { received.push_back(name); };
    }
    std::vector<std::string> received;
};

TEST_F(EventBusTest, DeliversNewestListenerFirstBeforeSendReturns) {
    EventGroup first, second, third;
    first.AddListener<Ping>(Record("first"));
    second.AddListener<Ping>(Record("second"));
    third.AddListener<Ping>(Record("third"));
    EventBus::Send(Ping{});
    EXPECT_EQ(received, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(EventBusTest, ListenersAreKeyedByTheExactClass) {
    EventGroup group;
    group.AddListener<Ping>(Record("base"));
    group.AddListener<LoudPing>(Record("derived"));
    // The handler for the base class is not called for a derived message.
    EventBus::Send(LoudPing{});
    EventBus::Send(Ping{});
    EXPECT_EQ(received, (std::vector<std::string>{"derived", "base"}));
}

TEST_F(EventBusTest, AddingTwiceHasNoEffectAndRemoveAllClearsTheGroup) {
    EventGroup group, other;
    group.AddListener<Ping>(Record("once"));
    group.AddListener<Ping>(Record("again"));
    group.AddListener<LoudPing>(Record("loud"));
    other.AddListener<Ping>(Record("other"));
    EventBus::Send(Ping{});
    group.RemoveAllListener();
    EventBus::Send(Ping{});
    EventBus::Send(LoudPing{});
    // The first send reaches other and then once, as again was ignored. After the removal the
    // second Ping reaches only other, and LoudPing reaches nobody.
    EXPECT_EQ(received, (std::vector<std::string>{"other", "once", "other"}));
}

TEST_F(EventBusTest, AHandlerMayRemoveItselfWhileBeingDelivered) {
    EventGroup quitter, stayer;
    stayer.AddListener<Ping>(Record("stayer"));
    // Added last and so called first: its removal happens while stayer is still waiting for the
    // same message.
    quitter.AddListener<Ping>([&](const IEventMessage&) {
        received.push_back("quitter");
        quitter.RemoveListener<Ping>();
    });
    EventBus::Send(Ping{});
    EventBus::Send(Ping{});
    EXPECT_EQ(received, (std::vector<std::string>{"quitter", "stayer", "stayer"}));
}

TEST_F(EventBusTest, ADestroyedGroupReceivesNothing) {
    {
        EventGroup scoped;
        scoped.AddListener<Ping>(Record("gone"));
    }
    EventBus::Send(Ping{});
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(EventBus::Get().ListenerCount(typeid(Ping)), 0u);
}

}  // namespace
}  // namespace engine
