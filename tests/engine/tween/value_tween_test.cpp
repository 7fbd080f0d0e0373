/*
 * Checks the values tweens write to their targets, frame by frame, for moves, scales, colours,
 * fades and properties reached through a component's own accessors. Each test starts a tween, runs
 * a known number of 1/30 s frames and compares the property with a value worked out by hand.
 * Durations are whole frames, so a tween's last tick can be pinned down by running one frame
 * fewer, then one more. Values partway are compared with a tolerance, while end values are mostly
 * compared exactly.
 */
#include "tween_fixture.h"

#include <functional>
#include <vector>

namespace engine::test {
namespace {

// One kind of tween: how to start it, how to read the property it writes, and the value that
// property must end on.
struct EndCase {
    const char* name;
    std::function<TweenHandle(Transform&)> start;
    std::function<Vector3(const Transform&)> read;
    Vector3 end;
};

TEST_F(TweenTest, EndValuesAreExactAndTheCallbackRunsOnceAfterTheFinalValue) {
    // Numbers such as 0.1 and -3.3 have no exact float form, so adding a full step to the start
    // could miss them by a rounding error. The exact comparisons below require the end value
    // itself to be written.
    const Vector3 end{0.1f, -3.3f, 0.7f};
    const EndCase cases[] = {
        {"Move", [&](Transform& t) { return Tweens::Move(t, end, 0.5f); },
         [](const Transform& t) { return t.Position(); }, end},
        {"LocalMove", [&](Transform& t) { return Tweens::LocalMove(t, end, 0.5f); },
         [](const Transform& t) { return t.LocalPosition(); }, end},
        {"Scale", [&](Transform& t) { return Tweens::Scale(t, end, 0.5f); },
         [](const Transform& t) { return t.LocalScale(); }, end},
        {"UniformScale", [](Transform& t) { return Tweens::Scale(t, 0.3f, 0.5f); },
         [](const Transform& t) { return t.LocalScale(); }, Vector3{0.3f, 0.3f, 0.3f}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        t.SetLocalPosition({1.1f, 2.2f, 0});
        std::vector<Vector3> seen;
        // The callback reads the property at the moment it runs, so what it stores shows whether
        // the final value was already written by then.
        TweenHandle handle = c.start(t).OnComplete([&] { seen.push_back(c.read(t)); });
        // Half a second is 15 frames: after 14 the tween is still active, and the next one ends
        // it.
        engine.RunFrames(14);
        EXPECT_TRUE(handle.IsActive());
        EXPECT_TRUE(seen.empty());
        EXPECT_NE(c.read(t), c.end);
        engine.RunFrames(1);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(c.read(t), c.end);
        // An assertion that stops the test, because the next line reads the first element.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], c.end);
        // Extra frames show that a finished tween neither calls back again nor keeps writing.
        engine.RunFrames(5);
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(c.read(t), c.end);
    }
}

TEST_F(TweenTest, WorldMoveUnderAMovedAndScaledParentReachesTheWorldTarget) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    // The child starts at its parent's origin, world x 5. Halfway to -1 is x 2, and halfway from 0
    // to 3 is y 1.5.
    Transform& child = GameObject::Create("Child", &parent).transform();
    Tweens::Move(child, {-1, 3, 0}, 0.6f).SetEase(Ease::Linear);
    RunSeconds(0.3);
    EXPECT_NEAR(child.Position().x, 2, 1e-4f);
    EXPECT_NEAR(child.Position().y, 1.5f, 1e-4f);
    RunSeconds(0.3);
    EXPECT_NEAR(child.Position().x, -1, 1e-5f);
    EXPECT_NEAR(child.Position().y, 3, 1e-5f);
    // World -1 is local (-1 - 5) / 2 = -3 under a parent at 5 with scale 2, so the tween has to
    // convert its world target for the parent.
    EXPECT_NEAR(child.LocalPosition().x, -3, 1e-5f);
}

// The value expected halfway through a move from 0 to 10. When setEase is false the ease field is
// not used and the tween keeps its default.
struct EaseSample {
    const char* name;
    bool setEase;
    Ease ease;
    float atHalf;
};

TEST_F(TweenTest, EasesShapeTheValueAndTheDefaultIsOutQuad) {
    // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, hence 7.5 for the default, and InQuad gives
    // 0.5 * 0.5 = 0.25, hence 2.5.
    const EaseSample cases[] = {
        {"default", false, Ease::Linear, 7.5f},         {"Linear", true, Ease::Linear, 5.0f},
        {"InQuad", true, Ease::InQuad, 2.5f},           {"InOutQuad", true, Ease::InOutQuad, 5.0f},
        {"OutBounce", true, Ease::OutBounce, 7.65625f},
    };
    for (const EaseSample& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        TweenHandle handle = Tweens::LocalMove(t, {10, 0, 0}, 0.6f);
        if (c.setEase) {
            handle.SetEase(c.ease);
        }
        // Starting a tween does not write to the target; the first write comes with a tick.
        EXPECT_EQ(t.LocalPosition().x, 0);
        RunSeconds(0.3);
        EXPECT_NEAR(t.LocalPosition().x, c.atHalf, 1e-4f);
        RunSeconds(0.3);
        EXPECT_EQ(t.LocalPosition().x, 10);
    }
}

TEST_F(TweenTest, ADelayHoldsTheTweenAndItsStartIsReadWhenTheDelayEnds) {
    Transform& t = Make();
    int completed = 0;
    Tweens::LocalMove(t, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    RunSeconds(0.3);
    EXPECT_EQ(t.LocalPosition().x, 0);
    // Moved by someone else during the delay: the tween starts from here.
    t.SetLocalPosition({2, 0, 0});
    // Six more frames complete the 15 of the delay. Reading the start only now makes it 2 instead
    // of the 0 that held when the tween was created.
    RunSeconds(0.2);
    EXPECT_NEAR(t.LocalPosition().x, 2, 1e-4f);
    RunSeconds(0.5);
    // Halfway from 2 to 10 is 6; a start read at creation would have given 5.
    EXPECT_NEAR(t.LocalPosition().x, 6, 1e-4f);
    engine.RunFrames(14);
    EXPECT_EQ(completed, 0);
    engine.RunFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.LocalPosition().x, 10);
}

// Expected positions for a linear move from 0 to 10 that is played several times.
struct LoopCase {
    LoopType type;
    int loops;
    float secondPlay;  // a quarter into the second play
    float thirdPlay;   // a quarter into the third
    // An odd number of yoyo plays ends at 10, an even number back at the start.
    float final;
};

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheirCount) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 2.5f, 2.5f, 10},
        {LoopType::Yoyo, 3, 7.5f, 2.5f, 10},
        {LoopType::Yoyo, 4, 7.5f, 2.5f, 0},
    };
    // Plays of 1.2 s: 36 frames each.
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << static_cast<int>(c.type) << " x" << c.loops);
        Transform& t = Make();
        int completed = 0;
        TweenHandle handle = Tweens::LocalMove(t, {10, 0, 0}, 1.2f)
                                 .SetEase(Ease::Linear)
                                 .SetLoops(c.loops, c.type)
                                 .OnComplete([&] { ++completed; });
        // 45 frames are one play and 9 of the next 36, a quarter. A restarted play is then at 2.5,
        // while a yoyo play runs backwards and is at 7.5.
        engine.RunFrames(36 + 9);
        EXPECT_NEAR(t.LocalPosition().x, c.secondPlay, 1e-4f);
        engine.RunFrames(36);
        EXPECT_NEAR(t.LocalPosition().x, c.thirdPlay, 1e-4f);
        // 81 frames have run, so this stops one frame before the end: 26 more for three plays, 62
        // for four.
        engine.RunFrames(c.loops * 36 - 81 - 1);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(handle.IsActive());
        engine.RunFrames(1);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(t.LocalPosition().x, c.final);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepSwingingAndNeverComplete) {
    Transform& t = Make();
    int completed = 0;
    // Both begin outside the 0 to 10 range, so the first update replaces them.
    float lowest = 100;
    float highest = -100;
    TweenHandle handle = Tweens::LocalMove(t, {10, 0, 0}, 0.5f)
                             .SetEase(Ease::Linear)
                             .SetLoops(-1, LoopType::Yoyo)
                             .OnComplete([&] { ++completed; })
                             .OnUpdate([&] {
                                 lowest = std::min(lowest, t.LocalPosition().x);
                                 highest = std::max(highest, t.LocalPosition().x);
                             });
    // 300 frames are 20 plays of 15, which brings the swing back to 0.
    RunSeconds(10);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_NEAR(lowest, 0, 1e-3f);
    EXPECT_NEAR(highest, 10, 1e-3f);
    // Three of a play's 15 frames cover a fifth of the way, so x is 2.
    RunSeconds(0.1);
    EXPECT_NEAR(t.LocalPosition().x, 2, 1e-3f);
}

TEST_F(TweenTest, AZeroLengthTweenCompletesOnItsFirstTickNotWhenStarted) {
    Transform& t = Make();
    int completed = 0;
    // The callback is attached after the tween is created, so completing at creation would come
    // too early for it.
    TweenHandle handle = Tweens::Scale(t, 2, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(handle.IsActive());
    engine.RunFrames(1);
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());

    Transform& later = Make("Later");
    Tweens::Scale(later, 3, 0).SetDelay(0.1f).OnComplete([&] { ++completed; });
    engine.RunFrames(2);
    EXPECT_EQ(later.LocalScale(), Vector3::One());
    // The third frame ends the delay and completes the tween in the same tick.
    engine.RunFrames(1);
    EXPECT_EQ(later.LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, GenericTweensDriveAComponentsOwnGetterAndSetter) {
    auto& swatch = GameObject::Create("Swatch").AddComponent<Swatch>();
    // The swatch starts opaque white with level 0, so half time gives red (1 + 0.2) / 2 = 0.6 and
    // level 2. Both tweens run on one component without disturbing each other.
    Tweens::ColorTo(swatch, &Swatch::GetColor, &Swatch::SetColor, Color{0.2f, 0.4f, 0.6f, 0}, 1)
        .SetEase(Ease::Linear);
    Tweens::To(swatch, &Swatch::Level, &Swatch::SetLevel, 4.0f, 1).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_NEAR(swatch.GetColor().r, 0.6f, 1e-4f);
    EXPECT_NEAR(swatch.GetColor().g, 0.7f, 1e-4f);
    EXPECT_NEAR(swatch.GetColor().b, 0.8f, 1e-4f);
    EXPECT_NEAR(swatch.GetColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(swatch.Level(), 2, 1e-4f);
    RunSeconds(0.5);
    EXPECT_EQ(swatch.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(swatch.Level(), 4);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlphaAndKeepsColourSetMeanwhile) {
    auto& swatch = GameObject::Create("Swatch").AddComponent<Swatch>();
    Tweens::Fade(swatch, &Swatch::GetColor, &Swatch::SetColor, 0.0f, 1).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_EQ(swatch.GetColor().r, 1);
    EXPECT_NEAR(swatch.GetColor().a, 0.5f, 1e-4f);
    // Recolours to red halfway while keeping the current alpha. A fade that wrote back the colour
    // it saw at its start would undo this, so each tick must take the current colour and change
    // its alpha alone.
    swatch.SetColor(Color{1, 0, 0, swatch.GetColor().a});
    RunSeconds(0.5);
    EXPECT_EQ(swatch.GetColor(), (Color{1, 0, 0, 0}));
}

TEST_F(TweenTest, AnchoredMoveRunsOnAVector2Property) {
    struct Anchor : Component {
        Vector2 position;
    };
    auto& anchor = GameObject::Create("Panel").AddComponent<Anchor>();
    anchor.position = {0, 1930};
    Tweens::AnchoredMove(
        anchor, [](Anchor& a) { return a.position; }, [](Anchor& a, Vector2 p) { a.position = p; },
        Vector2{0, 0}, 0.1f)
        .SetEase(Ease::Linear);
    engine.RunFrames(1);
    // One of three frames leaves two thirds of 1930. The tolerance is wider because neighbouring
    // floats near 1287 are already about 0.0001 apart.
    EXPECT_NEAR(anchor.position.y, 1930 * 2 / 3.0f, 1e-2f);
    engine.RunFrames(2);
    EXPECT_EQ(anchor.position, (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine::test
