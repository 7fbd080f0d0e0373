/*
 * Feeds mouse, finger and key events into the input module frame by frame and checks the touches,
 * button edges and key edges that game code would read. The common rule is that each change stays
 * visible for one whole frame: an event that would hide an earlier one waits in the queue for a
 * later frame. The last tests compare scripted input with pushed events and read input when no
 * engine exists.
 */
#include "input_fixture.h"

#include "engine/input/input_script.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using P = TouchPhase;

const Vector2 kA{100, 200};
const Vector2 kB{130, 260};

TEST_F(InputTest, PressHoldDragReleaseGoesThroughEveryPhaseOnce) {
    Frame({InputEvent::FingerDown(7, kA)});
    EXPECT_THAT(Phases(), ElementsAre(P::Began));
    EXPECT_EQ(Input::GetTouch(0).position, kA);
    Frame();
    EXPECT_THAT(Phases(), ElementsAre(P::Stationary));
    Frame({InputEvent::FingerMove(7, kB)});
    EXPECT_THAT(Phases(), ElementsAre(P::Moved));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, kB - kA);
    // A move to the place where the finger already is counts as no movement.
    Frame({InputEvent::FingerMove(7, kB)});
    EXPECT_THAT(Phases(), ElementsAre(P::Stationary));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});
    Frame({InputEvent::FingerUp(7, kB)});
    EXPECT_THAT(Phases(), ElementsAre(P::Ended));
    // An ended touch is reported for one frame and then removed.
    Frame();
    EXPECT_THAT(Phases(), IsEmpty());
}

TEST_F(InputTest, MovesWithinOneFrameAddUpAndABeganTouchStaysBegan) {
    Frame({InputEvent::FingerDown(1, kA), InputEvent::FingerMove(1, kB)});
    // The move does not replace Began, though the position is already the later one.
    EXPECT_THAT(Phases(), ElementsAre(P::Began));
    EXPECT_EQ(Input::GetTouch(0).position, kB);
    // The delta runs from the last frame's position to the final one, (10, 20) - (130, 260) =
    // (-120, -240); the stop at the origin leaves no trace.
    Frame({InputEvent::FingerMove(1, {0, 0}), InputEvent::FingerMove(1, {10, 20})});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 20} - kB));
}

// A tap shorter than a frame still shows its Began, and the up it waited for ends it next frame.
TEST_F(InputTest, PressAndReleaseInOneFrameLastTwoFrames) {
    // Only the first down is taken in this frame. The up and the second down stay queued and come
    // out one per frame, which gives Began, Ended, Began.
    Frame({InputEvent::FingerDown(1, kA), InputEvent::FingerUp(1, kA),
           InputEvent::FingerDown(1, kB)});
    EXPECT_THAT(Phases(), ElementsAre(P::Began));
    EXPECT_EQ(input.Pending(), 2u);
    Frame();
    EXPECT_THAT(Phases(), ElementsAre(P::Ended));
    Frame();
    EXPECT_THAT(Phases(), ElementsAre(P::Began));
    EXPECT_EQ(Input::GetTouch(0).position, kB);
    EXPECT_EQ(input.Pending(), 0u);
}

TEST_F(InputTest, AFloodOfMovesKeepsOneQueuedEntryAndTheWholeDelta) {
    Frame({InputEvent::FingerDown(1, kA), InputEvent::FingerDown(2, kA)});
    for (int i = 1; i <= 1000; ++i) {
        input.Push(InputEvent::FingerMove(1, kA + Vector2{static_cast<float>(i), 0}));
    }
    input.Push(InputEvent::FingerMove(2, kB));
    // The thousand moves merged into one entry, but finger 2's move now lies behind it, so this
    // one gets an entry of its own: three in all.
    input.Push(InputEvent::FingerMove(1, kB));
    EXPECT_EQ(input.Pending(), 3u);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, kB);
    // The delta spans both of finger 1's entries, from where it stood a frame ago.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, kB - kA);
    EXPECT_EQ(Input::GetTouch(1).position, kB);
}

TEST_F(InputTest, MouseIsTouchZeroAndFingersTakeTheLowestFreeIdsFromOne) {
    Frame({InputEvent::MouseDown(0, kA), InputEvent::FingerDown(501, kB),
           InputEvent::FingerDown(502, kB)});
    EXPECT_THAT(FingerIds(), ElementsAre(0, 1, 2));
    EXPECT_THAT(Phases(), ElementsAre(P::Began, P::Began, P::Began));

    Frame({InputEvent::FingerUp(501, kB), InputEvent::MouseUp(0, kA)});
    // Touches are listed in the order they began, not in the order of their releases.
    EXPECT_THAT(Phases(), ElementsAre(P::Ended, P::Ended, P::Stationary));
    // The ended touches still hold their ids this frame.
    Frame({InputEvent::FingerDown(503, kA)});
    // The new finger gets 1, the lowest free finger id; 0 is left to the mouse. It is listed after
    // the older touch 2.
    EXPECT_THAT(FingerIds(), ElementsAre(2, 1));
    EXPECT_THAT(Phases(), ElementsAre(P::Stationary, P::Began));
}

TEST_F(InputTest, OnlyTheLeftButtonMakesATouch) {
    // Buttons 1 and 2 set their button state and the mouse position but create no touch.
    Frame({InputEvent::MouseDown(1, kA), InputEvent::MouseDown(2, kA)});
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(Input::kRightButton));
    EXPECT_TRUE(Input::GetMouseButton(Input::kMiddleButton));
    EXPECT_FALSE(Input::GetMouseButton(Input::kLeftButton));
    EXPECT_EQ(Input::MousePosition(), Vector3(kA));
}

TEST_F(InputTest, MouseButtonEdgesLastOneFrameAndMotionMovesTouchZero) {
    // Motion with no button held moves the pointer alone.
    Frame({InputEvent::MouseMove(kA)});
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector3(kA));
    Frame({InputEvent::MouseDown(0, kA)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The down edge is over after one frame, while the held state lasts until the release.
    Frame({InputEvent::MouseMove(kB)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_THAT(Phases(), ElementsAre(P::Moved));
    Frame({InputEvent::MouseUp(0, kB)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_THAT(Phases(), ElementsAre(P::Ended));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, CancelTakesEveryTouchAwayWithoutAnUpEdge) {
    Frame({InputEvent::MouseDown(0, kA), InputEvent::FingerDown(9, kB),
           InputEvent::KeyDown(KeyCode::Space)});
    // Held buttons and keys are let go as well, without an up edge, so a game does not mistake the
    // interruption for a click.
    Frame({InputEvent::Cancel()});
    EXPECT_THAT(Phases(), ElementsAre(P::Canceled, P::Canceled));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // The release that follows the cancel is no new edge, and the moves touch nothing.
    Frame({InputEvent::FingerMove(9, kA), InputEvent::MouseUp(0, kA)});
    EXPECT_THAT(Phases(), IsEmpty());
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, CancelWaitsUntilWhatBeganThisFrameWasSeen) {
    // The cancel waits in the queue, because taking it now would hide the touch's Began.
    Frame({InputEvent::FingerDown(9, kB), InputEvent::Cancel()});
    EXPECT_THAT(Phases(), ElementsAre(P::Began));
    Frame();
    EXPECT_THAT(Phases(), ElementsAre(P::Canceled));
}

TEST_F(InputTest, KeysHaveEdgesAndARepeatedDownIsNoNewPress) {
    Frame({InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Frame({InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // The key is still held, so the up is taken now and the new down waits a frame; otherwise one
    // of the two edges would be lost.
    Frame({InputEvent::KeyUp(KeyCode::Escape), InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// One second tap and the count it should get, given its delay and its distance from the first tap
// at kA.
struct TapCase {
    const char* name;
    int framesBetween;  // after the first release
    Vector2 second;
    int tapCount;
};

class TapCountTest : public InputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCountTest, QuickTapsOnOneSpotCountUp) {
    const TapCase& c = GetParam();
    Frame({InputEvent::FingerDown(1, kA)});
    Frame({InputEvent::FingerUp(1, kA)});
    for (int i = 0; i < c.framesBetween; ++i) {
        Frame();
    }
    // A different finger id than the first tap, so the count depends on time and place and not on
    // the finger.
    Frame({InputEvent::FingerDown(2, c.second)});
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount);
}

// Three idle frames put the second press 4/30 s after the release, and twenty put it 21/30 s
// after. The offset (40, 30) is 50 units away and still counts as the same spot; 300 does not.
INSTANTIATE_TEST_SUITE_P(Taps, TapCountTest,
                         ::testing::Values(TapCase{"QuickSameSpot", 3, kA, 2},
                                           TapCase{"QuickNearby", 3, kA + Vector2{40, 30}, 2},
                                           TapCase{"QuickFarAway", 3, kA + Vector2{300, 0}, 1},
                                           TapCase{"Slow", 20, kA, 1}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                             // Becomes part of the test's name, so each must be unique and hold
                             // just letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(InputTest, ScriptGivesTheSamePhasesAsPushedEvents) {
    // Engine frames count from 1.
    InputScript script;
    // The arguments are the frame, the position and the finger, which is 0 when left out.
    script.Press(1, kA).Press(1, kB, 1).Move(2, kB).Release(3, kB).Release(4, kA, 1).Press(4, kA,
                                                                                           2);
    input.SetScript(script);
    std::vector<std::vector<TouchPhase>> scripted;
    std::vector<std::vector<Touch>> scriptedTouches;
    for (int i = 0; i < 5; ++i) {
        Frame();
        scripted.push_back(Phases());
        scriptedTouches.push_back(Touches());
    }
    EXPECT_THAT(scripted,
                ElementsAre(ElementsAre(P::Began, P::Began), ElementsAre(P::Moved, P::Stationary),
                            ElementsAre(P::Ended, P::Stationary), ElementsAre(P::Ended, P::Began),
                            ElementsAre(P::Stationary)));

    input.ClearScript();
    // The same gestures as the script, one list per frame; the script's finger 0 is played by the
    // mouse.
    const std::vector<std::vector<InputEvent>> pushed = {
        {InputEvent::MouseDown(0, kA), InputEvent::FingerDown(1, kB)},
        {InputEvent::MouseMove(kB)},
        {InputEvent::MouseUp(0, kB)},
        {InputEvent::FingerUp(1, kA), InputEvent::FingerDown(2, kA)},
        {}};
    // The script leaves finger 2 down. Lifting it and running one more frame clears the ended
    // touch, so the second pass also starts with none.
    Frame({InputEvent::FingerUp(2, kA)});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 0);
    for (std::size_t i = 0; i < pushed.size(); ++i) {
        for (const InputEvent& event : pushed[i]) {
            input.Push(event);
        }
        engine.RunFrames(1);
        EXPECT_EQ(Phases(), scripted[i]) << "frame " << i;
        // An assertion, because the loop below indexes both lists with the same number.
        ASSERT_EQ(Touches().size(), scriptedTouches[i].size());
        for (std::size_t t = 0; t < scriptedTouches[i].size(); ++t) {
            EXPECT_EQ(Touches()[t].position, scriptedTouches[i][t].position);
            EXPECT_EQ(Touches()[t].fingerId, scriptedTouches[i][t].fingerId);
        }
    }
}

// No fixture and so no engine here: the reads must return neutral values, and a touch that does
// not exist reports Canceled.
TEST(InputWithoutModule, ReadsNothing) {
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace engine::test
