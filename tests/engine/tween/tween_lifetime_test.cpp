/*
 * Ends tweens from outside and checks what remains: the target's value, the callbacks that ran and
 * whether the handle is still active. The tests start tweens, advance the virtual clock by whole
 * frames of 1/30 s, then kill by handle, by target or all at once, destroy the target, or let the
 * engine go. Tweens tick in the order they were started, and some tests rely on that order to
 * decide which one acts first. The last two tests build their own engine, one without the tween
 * module and one that ends inside the test.
 */
#include "tween_fixture.h"

#include "engine/core/time.h"
#include "engine/log/log_capture.h"

#include <memory>
#include <vector>

namespace engine::test {
namespace {

// What a kill halfway through a linear move from 0 to 10 leaves: 5 and no callback when it just
// stops, 10 and one callback when it completes.
struct KillCase {
    bool complete;
    float valueAfter;
    int callbacks;
};

TEST_F(TweenTest, KillingAHandleStopsItWithOrWithoutCompleting) {
    const KillCase cases[] = {{false, 5, 0}, {true, 10, 1}};
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.complete);
        Transform& t = Make();
        int completed = 0;
        TweenHandle handle =
            Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
                ++completed;
            });
        RunSeconds(0.5);
        handle.Kill(c.complete);
        // Completion happens inside the call, not at the next tick.
        EXPECT_EQ(completed, c.callbacks);
        EXPECT_NEAR(t.LocalPosition().x, c.valueAfter, 1e-4f);
        EXPECT_FALSE(handle.IsActive());
        // This runs past the tween's natural end, so a tween that was still ticking would move x
        // or call back here.
        RunSeconds(1);
        EXPECT_EQ(completed, c.callbacks);
        EXPECT_NEAR(t.LocalPosition().x, c.valueAfter, 1e-4f);
        // Killing a finished tween again must not complete it a second time.
        handle.Kill(true);
        EXPECT_EQ(completed, c.callbacks);
    }
    EXPECT_EQ(module.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    std::vector<std::string> done;
    Tweens::LocalMove(a, {1, 0, 0}, 1).OnComplete([&] { done.push_back("a.move"); });
    Tweens::Scale(a, 3, 1).OnComplete([&] { done.push_back("a.scale"); });
    TweenHandle other = Tweens::LocalMove(b, {1, 0, 0}, 1).OnComplete([&] { done.push_back("b"); });
    // Tweens of a's game object are not tweens of its transform.
    Tweens::LocalMove(a, {2, 0, 0}, 1);
    EXPECT_EQ(Tweens::Kill(a.gameObject(), true), 0);
    EXPECT_TRUE(done.empty());
    engine.RunFrames(3);

    // Completion follows starting order, so the move to 2 lands after the move to 1 and x ends at
    // 2. All three tweens count, though the last has no callback to add a name.
    EXPECT_EQ(Tweens::Kill(a, true), 3);
    EXPECT_EQ(done, (std::vector<std::string>{"a.move", "a.scale"}));
    EXPECT_EQ(a.LocalPosition().x, 2);
    EXPECT_EQ(a.LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::Kill(a), 0);

    // Stopping without completing leaves the list at two names, since b's callback is skipped.
    EXPECT_EQ(Tweens::Kill(b, false), 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayReadsItsStartAndLandsOnItsEnd) {
    Transform& t = Make();
    t.SetLocalPosition({4, 0, 0});
    int completed = 0;
    TweenHandle handle =
        Tweens::LocalMove(t, {10, 0, 0}, 1).SetDelay(1).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
            ++completed;
        });
    engine.RunFrames(3);
    // Only 3 of the 30 delay frames have passed, so the start has not been read yet. The kill
    // reads 4, and the plays go from 4 to 10 and back to 4.
    handle.Kill(true);
    EXPECT_EQ(completed, 1);
    // Two yoyo plays end where they began.
    EXPECT_EQ(t.LocalPosition().x, 4);
}

TEST_F(TweenTest, CompletingAnEndlessTweenJustStopsIt) {
    Transform& t = Make();
    int completed = 0;
    TweenHandle handle = Tweens::LocalMove(t, {10, 0, 0}, 1)
                             .SetEase(Ease::Linear)
                             .SetLoops(-1, LoopType::Yoyo)
                             .OnComplete([&] { ++completed; });
    RunSeconds(0.5);
    // An endless tween has no final value to jump to. The kill is still counted, but x stays at
    // the halfway value and the completion callback is skipped.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(t.LocalPosition().x, 5, 1e-4f);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweenSilently) {
    Transform& parent = Make("Parent");
    Transform& child = GameObject::Create("Child", &parent).transform();
    // The fade is bound to a component and the move to a transform, so destroying the parent tests
    // both kinds of target through the hierarchy.
    auto& swatch = child.gameObject().AddComponent<Swatch>();
    int callbacks = 0;
    TweenHandle move =
        Tweens::Move(child, {3, 0, 0}, 0.5f).OnUpdate([&] { ++callbacks; }).OnComplete([&] {
            ++callbacks;
        });
    TweenHandle fade =
        Tweens::Fade(swatch, &Swatch::GetColor, &Swatch::SetColor, 0.0f, 0.5f).OnComplete([&] {
            ++callbacks;
        });
    engine.RunFrames(3);
    int updates = callbacks;
    // One counter serves updates and completions. Three frames of a 15-frame tween give three
    // updates and no completion, and the fade has no update callback to add to it.
    EXPECT_EQ(updates, 3);

    Object::Destroy(parent.gameObject());
    RunSeconds(1);
    EXPECT_EQ(callbacks, updates + 1);  // the move's update in the frame of the deferred destroy
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(module.ActiveCount(), 0);
    move.Kill(true);
    EXPECT_EQ(callbacks, updates + 1);
}

TEST_F(TweenTest, ATargetDestroyedByACallbackInTheSamePassIsNeverTouchedAgain) {
    Transform& first = Make("First");
    Transform& victim = Make("Victim");
    int callbacks = 0;
    // On the final tick the victim's own update destroys it: no completion follows.
    Transform& self = Make("Self");
    // The tween lasts three frames. The last tick writes exactly 2, so the equality test inside
    // the update fires there, before the completion callback would run.
    Tweens::Scale(self, 2, 0.1f)
        .OnUpdate([&] {
            if (self.LocalScale().x == 2) {
                Object::DestroyImmediate(self.gameObject());
            }
        })
        .OnComplete([&] { ++callbacks; });
    // This tween was started before the victim's, so in the second frame it destroys the victim
    // before the victim's tween ticks. The victim's update has therefore run once, in the first
    // frame.
    Tweens::LocalMove(first, {1, 0, 0}, 0.5f).OnUpdate([&] {
        if (Time::FrameCount() == 2) {
            Object::DestroyImmediate(victim.gameObject());
        }
    });
    Tweens::LocalMove(victim, {1, 0, 0}, 0.5f).OnUpdate([&] { ++callbacks; }).OnComplete([&] {
        ++callbacks;
    });
    engine.RunFrames(1);
    EXPECT_EQ(callbacks, 1);
    RunSeconds(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(module.ActiveCount(), 0);
}

TEST_F(TweenTest, APauseFreezesScaledTweensWhileUnscaledOnesRunOn) {
    Transform& scaled = Make("Scaled");
    Transform& unscaled = Make("Unscaled");
    Transform& delayed = Make("Delayed");
    std::vector<std::string> done;
    Tweens::LocalMove(scaled, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        done.push_back("scaled");
    });
    Tweens::LocalMove(unscaled, {10, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([&] { done.push_back("unscaled"); });
    // A zero-length tween behind an 18-frame delay shows that the pause holds the delay clock too.
    // 15 frames of it pass before the pause and 3 are left for after it.
    Tweens::Scale(delayed, 2, 0).SetDelay(0.6f).OnComplete([&] { done.push_back("delayed"); });
    RunSeconds(0.5);

    Time::SetTimeScale(0);
    // These 30 paused frames are more than the 15 the unscaled tween still needs, so it finishes.
    // The scaled one stays at 5.
    RunSeconds(1);
    EXPECT_EQ(done, std::vector<std::string>{"unscaled"});
    EXPECT_NEAR(scaled.LocalPosition().x, 5, 1e-4f);
    EXPECT_EQ(unscaled.LocalPosition().x, 10);
    EXPECT_EQ(delayed.LocalScale(), Vector3::One());

    Time::SetTimeScale(1);
    RunSeconds(0.1);
    EXPECT_EQ(done, (std::vector<std::string>{"unscaled", "delayed"}));
    // The scaled move gets 15 + 3 + 12 = 30 unpaused frames, exactly its one second.
    RunSeconds(0.4);
    EXPECT_EQ(done, (std::vector<std::string>{"unscaled", "delayed", "scaled"}));
    EXPECT_EQ(scaled.LocalPosition().x, 10);
}

TEST_F(TweenTest, ACompletionMayKillAndStartTweensOfItsOwnTarget) {
    Transform& t = Make();
    Transform& other = Make("Other");
    std::vector<std::string> done;
    // Declared out here because the callback assigns it and the test reads it after the callback
    // has returned.
    TweenHandle later;
    Tweens::LocalMove(t, {1, 0, 0}, 0.1f).OnComplete([&] {
        done.push_back("first");
        // Completes the scale and itself again (a no-op), then starts a new move.
        EXPECT_EQ(Tweens::Kill(t, true), 1);
        later = Tweens::LocalMove(t, {5, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
            done.push_back("second");
        });
        // A tween later in this pass is stopped before its tick.
        Tweens::Kill(other);
    });
    Tweens::Scale(t, 2, 1).OnComplete([&] { done.push_back("scale"); });
    Tweens::LocalMove(other, {1, 0, 0}, 0.1f).OnComplete([&] { done.push_back("other"); });
    // The first move ends in the third frame. The scale, only three frames into its second, is
    // completed from within that callback, which is why its name follows at once.
    engine.RunFrames(3);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "scale"}));
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(t.LocalPosition().x, 1);
    EXPECT_TRUE(later.IsActive());
    // The other move had two of its three ticks before it was killed, so it stops short of 1.
    EXPECT_LT(other.LocalPosition().x, 1);

    // The tween started from the callback gets its first tick in the next frame.
    engine.RunFrames(1);
    // The new move starts from 1, where the first one ended, and covers a third of the 4 units to
    // 5 in each of its three ticks.
    EXPECT_NEAR(t.LocalPosition().x, 1 + 4 / 3.0f, 1e-4f);
    engine.RunFrames(2);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "scale", "second"}));
    EXPECT_EQ(t.LocalPosition().x, 5);
}

TEST_F(TweenTest, ACallbackMayReplaceItsOwnCallbacks) {
    Transform& t = Make();
    int runs = 0;
    TweenHandle handle = Tweens::Scale(t, 2, 0.1f);
    // The first tick adds 1 and swaps in the second callback, and the two ticks left add 10 each,
    // giving 21. The swap happens while the first callback is still running, so the tween must
    // cope with its callback being replaced mid-call.
    handle.OnUpdate([&, handle] {
        ++runs;
        handle.OnUpdate([&] { runs += 10; });
    });
    engine.RunFrames(3);
    EXPECT_EQ(runs, 21);
}

TEST(TweenWithoutModuleTest, StartingLogsAnErrorAndGivesAnEmptyHandle) {
    VirtualClock::InstallNew();
    Engine engine;
    LogCapture log;
    Transform& t = GameObject::Create("Lonely").transform();
    int completed = 0;
    // With a module a zero-length tween would finish on its first tick, so the two frames below
    // would expose one that had started after all. Chaining on the empty handle is allowed.
    TweenHandle handle = Tweens::Scale(t, 2, 0).OnComplete([&] { ++completed; });
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "No tween module is running: the tween does not start"));
    EXPECT_EQ(Tweens::Kill(t, true), 0);
    engine.RunFrames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
}

TEST(TweenShutdownTest, TweensEndWithTheEngineAndReleaseTheirCallbacks) {
    VirtualClock::InstallNew();
    auto token = std::make_shared<int>(0);
    // Declared outside the block so that it outlives the engine and its module.
    TweenHandle handle;
    {
        Engine engine;
        engine.AddModule<TweenModule>();
        Transform& t = GameObject::Create("Object").transform();
        handle = Tweens::Move(t, {1, 1, 0}, 1).OnComplete([token] { ++*token; });
        engine.RunFrames(3);
        // One reference is the local token and the other is the copy held by the stored callback,
        // so the count tells when the callback is destroyed.
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
    // The callback was released without being run: shutdown stops tweens and does not complete
    // them.
    EXPECT_EQ(*token, 0);
    EXPECT_FALSE(handle.IsActive());
    // Calls on a handle whose module is gone must do nothing.
    handle.SetDelay(1).Kill(true);
}

}  // namespace
}  // namespace engine::test
