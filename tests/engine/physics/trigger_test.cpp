/*
 * Moves trigger colliders through others over whole frames and checks who is told about the
 * contact. Mover shifts an object on each update, the physics finds new contacts, and TriggerLog
 * writes each call it gets into the fixture's shared journal, which the tests compare with the
 * expected lines. Later tests give TriggerLog an action that destroys objects from within the
 * callback, to check which calls still follow and how many bodies remain.
 */
#include "physics_test.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/circle_collider_2d.h"

#include <gmock/gmock.h>

#include <functional>
#include <utility>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Writes "<object> <- <other object>" for every trigger enter, then runs an optional action.
class TriggerLog : public Behaviour {
public:
    using Action = std::function<void(TriggerLog&, Collider2D&)>;
    TriggerLog(std::vector<std::string>* journal, Action action = {})
        : m_journal(journal), m_action(std::move(action)) {}

    void OnTriggerEnter2D(Collider2D& other) override {
        // Written before the action runs, because the action may destroy this object or the other
        // one, and both names are needed here.
        m_journal->push_back(Name() + " <- " + other.Name());
        if (m_action) {
            m_action(*this, other);
        }
    }

private:
    std::vector<std::string>* m_journal;
    Action m_action;
};

// Sets its object's position every frame, as a tween would.
class Mover : public Behaviour {
public:
    explicit Mover(Vector3 perFrame) : m_perFrame(perFrame) {}
    // Adds the step to the world position, so the travel depends on the number of frames and not
    // on the time between them.
    void Update() override { transform().SetPosition(transform().Position() + m_perFrame); }

private:
    Vector3 m_perFrame;
};

class TriggerTest : public PhysicsTest {
protected:
    std::vector<std::string> journal;

    // A small trigger left of the origin that crosses it, 0.2 per frame.
    BoxCollider2D& Star() {
        // The star's half-width is 0.25. Against a box of width 1 at the origin, whose left edge
        // is at -0.5, contact begins once the star's centre passes -0.75, so in the twelfth frame.
        BoxCollider2D& star = AddBox("star", {-3, 0}, {0.5f, 0.5f});
        star.SetIsTrigger(true);
        star.gameObject().AddComponent<Mover>(Vector3{0.2f, 0, 0});
        return star;
    }
};

TEST_F(TriggerTest, AMovingTriggerEnteringABoxCallsBothSidesOnce) {
    BoxCollider2D& star = Star();
    star.gameObject().AddComponent<TriggerLog>(&journal);
    BoxCollider2D& box = AddBox("box", {0, 0}, {1, 1});
    box.gameObject().AddComponent<TriggerLog>(&journal);
    AddBox("elsewhere", {0, 3}, {1, 1}).gameObject().AddComponent<TriggerLog>(&journal);

    // Ten frames bring the star to -1, its right edge at -0.75 and still clear of the box. Ten
    // more take it to 1, so it has crossed the box.
    engine.RunFrames(10);
    EXPECT_THAT(journal, IsEmpty());
    engine.RunFrames(10);
    // The order within a pair is left open; what counts is one call for each side.
    EXPECT_THAT(journal, UnorderedElementsAre("star <- box", "box <- star"));
    // Still inside, then out and gone: no more calls.
    journal.clear();
    engine.RunFrames(20);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TriggerTest, CollidersWithoutATriggerNeverReport) {
    BoxCollider2D& mover = AddBox("mover", {-3, 0}, {0.5f, 0.5f});
    mover.gameObject().AddComponent<Mover>(Vector3{0.2f, 0, 0});
    mover.gameObject().AddComponent<TriggerLog>(&journal);
    AddBox("box", {0, 0}, {1, 1}).gameObject().AddComponent<TriggerLog>(&journal);
    // Thirty frames carry the mover from -3 to 3, straight across the box, so the silence is not
    // for lack of contact.
    engine.RunFrames(30);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TriggerTest, TwoTriggersAndCirclesReportToo) {
    auto& ball = GameObject::Create("ball").AddComponent<CircleCollider2D>();
    ball.SetIsTrigger(true);
    ball.gameObject().AddComponent<TriggerLog>(&journal);
    BoxCollider2D& star = Star();
    star.gameObject().AddComponent<TriggerLog>(&journal);
    engine.RunFrames(20);
    EXPECT_THAT(journal, UnorderedElementsAre("star <- ball", "ball <- star"));
}

TEST_F(TriggerTest, SwitchedOffCollidersAndBehavioursAreLeftOut) {
    BoxCollider2D& star = Star();
    star.gameObject().AddComponent<TriggerLog>(&journal);
    BoxCollider2D& off = AddBox("off", {0, 0}, {1, 1});
    // A disabled collider makes no contact, so neither side hears of it. "quiet" below differs:
    // its collider is on and just its logger is off, so the star still reports it.
    off.SetEnabled(false);
    off.gameObject().AddComponent<TriggerLog>(&journal);
    AddBox("quiet", {0.5f, 0}, {1, 1})
        .gameObject()
        .AddComponent<TriggerLog>(&journal)
        .SetEnabled(false);
    engine.RunFrames(30);
    EXPECT_THAT(journal, ElementsAre("star <- quiet"));
}

TEST_F(TriggerTest, ATriggerThatGrowsDoesNotEnterAgain) {
    BoxCollider2D& star = AddBox("star", {0, 0}, {0.5f, 0.5f});
    star.SetIsTrigger(true);
    star.gameObject().AddComponent<TriggerLog>(&journal);
    AddBox("box", {0, 0}, {1, 1});
    engine.RunFrames(2);
    // Overlapping from the start counts as entering.
    ASSERT_THAT(journal, ElementsAre("star <- box"));
    for (int i = 0; i < 5; ++i) {
        // Grows the star from 0.5 to 0.7 while it stays in touch with the box. The changed size
        // must not end the contact and begin it anew.
        star.transform().SetLocalScale({1.0f + 0.1f * i, 1.0f + 0.1f * i, 1});
        engine.RunFrames(1);
    }
    EXPECT_THAT(journal, ElementsAre("star <- box"));
}

// A callback destroying things: the other side, itself, or a collider still waiting for its call.
TEST_F(TriggerTest, DestroyingTheOtherObjectInTheCallbackSkipsItsCall) {
    BoxCollider2D& star = Star();
    star.gameObject().AddComponent<TriggerLog>(&journal, [](TriggerLog&, Collider2D& other) {
        Object::DestroyImmediate(other.gameObject());
    });
    for (int i = 0; i < 3; ++i) {
        // Stacked on one spot, so all three begin touching in the same step.
        AddBox("box" + std::to_string(i), {0, 0}, {1, 1})
            .gameObject()
            .AddComponent<TriggerLog>(&journal);
    }
    engine.RunFrames(40);
    // Each box is reached once and gone before its own call, or called first and then gone.
    int starCalls = 0;
    for (const std::string& line : journal) {
        // Counts the star's own lines only, since a box may or may not get its call before it is
        // destroyed. rfind from position 0 tests for the prefix.
        starCalls += line.rfind("star <- ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(starCalls, 3);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The star's own body is the one left.
    EXPECT_EQ(physics.BodyCount(), 1);
}

TEST_F(TriggerTest, DestroyingItselfInTheCallbackStopsTheRest) {
    BoxCollider2D& star = Star();
    star.gameObject().AddComponent<TriggerLog>(&journal, [](TriggerLog& self, Collider2D&) {
        Object::DestroyImmediate(self.gameObject());
    });
    // A second logger on the same object: once the first has destroyed the star, neither this one
    // nor the other box may bring a further call.
    star.gameObject().AddComponent<TriggerLog>(&journal);
    AddBox("a", {0, 0}, {1, 1});
    AddBox("b", {0, 0}, {1, 1});
    engine.RunFrames(40);
    // One line in total; whether it names "a" or "b" is left open.
    EXPECT_THAT(journal, ElementsAre(::testing::StartsWith("star <- ")));
    EXPECT_EQ(physics.BodyCount(), 2);
}

TEST_F(TriggerTest, DestroyingBothAtTheEndOfTheFrameIsSafe) {
    BoxCollider2D& star = Star();
    star.gameObject().AddComponent<TriggerLog>(&journal, [](TriggerLog& self, Collider2D& other) {
        Object::Destroy(other.gameObject());
        Object::Destroy(self.gameObject());
    });
    AddBox("box", {0, 0}, {1, 1}).gameObject().AddComponent<TriggerLog>(&journal);
    engine.RunFrames(40);
    // Deferred: both sides of the pair still hear of it in the same step.
    EXPECT_THAT(journal, UnorderedElementsAre("star <- box", "box <- star"));
    // By now the frame has ended and both objects are gone, with their bodies.
    EXPECT_EQ(physics.BodyCount(), 0);
}

}  // namespace
}  // namespace engine::test
