/*
 * Checks how an event keeps its subscribers, above all when the list changes during a dispatch or
 * when a subscriber or the event itself dies. Subscriptions come in two forms: an object with a
 * method, removed by naming the same pair, and a function held by a Connection, which ends with
 * it. Handlers record their calls, so the tests can tell who was called, in what order and with
 * which value.
 */
#include "engine/core/event.h"

#include "probe.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// A handler's record is the name and the value, such as "a1". The pointers own nothing; the
// fixture keeps what they point to.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    Event<int>* event = nullptr;
    Listener* other = nullptr;

    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
    void RemoveOther(int) { event->Remove(other, &Listener::OnValue); }
    void RemoveSelf(int value) {
        calls->push_back(name + "-last" + std::to_string(value));
        event->Remove(this, &Listener::RemoveSelf);
    }
    void AddOther(int) { event->Add(other, &Listener::OnValue); }
};

struct EventTest : ::testing::Test {
    Event<int> event;
    std::vector<std::string> calls;
    Listener a{&calls, "a", &event};
    Listener b{&calls, "b", &event};
};

TEST_F(EventTest, SubscribersAddAndRemoveThemselvesByMethod) {
    EXPECT_FALSE(event.HasSubscribers());
    // Invoking with no subscribers does nothing.
    event.Invoke(0);
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);  // once only
    event.Add(&b, &Listener::OnValue);
    EXPECT_TRUE(event.HasSubscribers());
    event.Invoke(1);
    event.Remove(&a, &Listener::OnValue);
    // A subscription is the object and the method together, so another method of the same object
    // does not match.
    event.Remove(&a, &Listener::RemoveSelf);  // never added: nothing happens
    event.Invoke(2);
    event.Remove(&b, &Listener::OnValue);
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke(3);
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2"));
}

TEST_F(EventTest, RemovingDuringADispatchSkipsTheRemoved) {
    a.other = &b;
    event.Add(&a, &Listener::RemoveOther);
    event.Add(&b, &Listener::OnValue);
    // The first handler removes the second before the dispatch reaches it, so the second must be
    // skipped although it was subscribed when the dispatch began.
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, AHandlerMayRemoveItselfAndAddOthersForTheNextDispatch) {
    a.other = &b;
    event.Add(&a, &Listener::RemoveSelf);
    event.Add(&a, &Listener::AddOther);
    // The handler after the removed one must still run, and the listener it adds must wait for the
    // next dispatch. That next dispatch adds the same listener again, which changes nothing, so
    // one "b2" is recorded.
    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("a-last1"));
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("a-last1", "b2"));
}

TEST_F(EventTest, AConnectionDisconnectsWhenItGoes) {
    std::vector<int> seen;
    {
        Connection connection = event.Connect([&](int v) { seen.push_back(v); });
        EXPECT_TRUE(connection.Connected());
        event.Invoke(1);
        // Moving passes the subscription on, so value 2 still arrives. It ends when the block
        // does, before value 3.
        Connection moved = std::move(connection);
        event.Invoke(2);
    }
    event.Invoke(3);
    EXPECT_THAT(seen, ElementsAre(1, 2));
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(EventTest, AConnectionMayOutliveItsEvent) {
    auto shortLived = std::make_unique<Event<>>();
    int calls = 0;
    Connection connection = shortLived->Connect([&] { ++calls; });
    shortLived->Invoke();
    // The connection is left without its event; it must report that, and Disconnect() must do
    // nothing.
    shortLived.reset();
    EXPECT_FALSE(connection.Connected());
    connection.Disconnect();
    EXPECT_EQ(calls, 1);
}

// Deriving from Guarded lets the event notice that the listener is gone, so nothing has to be
// removed by hand.
struct GuardedListener : Guarded {
    int calls = 0;
    void OnValue(int) { ++calls; }
};

TEST_F(EventTest, AGuardedSubscriberThatIsGoneIsNotCalled) {
    auto listener = std::make_unique<GuardedListener>();
    event.Add(listener.get(), &GuardedListener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(listener->calls, 1);
    listener.reset();
    // The dead subscriber no longer counts even before another dispatch has come across it.
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke(2);  // ASan would report a call into the freed listener
}

// A Behaviour gets the same protection without deriving from Guarded itself.
class Watcher : public Behaviour {
public:
    int calls = 0;
    void OnValue(int) { ++calls; }
};

TEST_F(CoreTest, ADestroyedBehaviourIsNotCalled) {
    Event<int> event;
    GameObject& object = GameObject::Create("Watcher");
    Watcher& watcher = object.AddComponent<Watcher>();
    event.Add(&watcher, &Watcher::OnValue);
    event.Invoke(1);
    EXPECT_EQ(watcher.calls, 1);
    // Immediate, because no frame runs here to carry out a deferred request. The watcher reference
    // dangles from now on, so its count is read before this.
    Object::DestroyImmediate(object);
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke(2);
}

TEST(Event, AHandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int later = 0;
    // The handler destroys the event that is calling it. The dispatch must then end without
    // touching the event again, so the second handler is not reached, and both connections outlive
    // their event.
    Connection first = event->Connect([&] { event.reset(); });
    Connection second = event->Connect([&] { ++later; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine::test
