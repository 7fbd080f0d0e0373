#include "tween_fixture.h"

#include "engine/core/time.h"
#include "engine/log/log_capture.h"
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::test {
namespace {

TEST_F(TweenTest, ThePanelPunchSwingsOutOnceAndEndsExactlyAtItsStart) {
    // The punch-scale window style: (0.1, 0.1, 0) over 0.3 s, vibrato 1, elasticity 1.
    Transform& t = Make();
    float lowest = 10;
    int completed = 0;
    Tweens::PunchScale(t, {0.1f, 0.1f, 0}, 0.3f, 1, 1)
        .OnUpdate([&] { lowest = std::min(lowest, t.LocalScale().x); })
        .OnComplete([&] { ++completed; });
    // Two swings, the first a third of the time: out by the punch at 0.1 s.
    engine.RunFrames(3);
    EXPECT_NEAR(t.LocalScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, 1.1f, 1e-4f);
    EXPECT_EQ(t.LocalScale().z, 1);
    engine.RunFrames(5);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(t.LocalScale().x, 1);
    engine.RunFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    EXPECT_GE(lowest, 1);
}

struct PunchCase {
    float elasticity;
    int crossings;       // times the scale passes its start on the way
    float deepestBelow;  // how far under the start it swings at most
};

TEST_F(TweenTest, APunchSwingsRoundVibratoTimesDampedAndOvershootsByElasticity) {
    // Fine frames to see each swing: the first of ten lasts 1/55 of the second.
    engine.SetTargetFrameRate(1000);
    engine.RunFrames(1);
    const PunchCase cases[] = {{1, 8, 0.45f}, {0.5f, 8, 0.225f}, {0, 0, 0}};
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.elasticity);
        Transform& t = Make();
        const Vector3 start{2, 2, 1};
        t.SetLocalScale(start);
        std::vector<float> offsets;
        Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1, 10, c.elasticity).OnUpdate([&] {
            offsets.push_back(t.LocalScale().x - start.x);
        });
        engine.RunFrames(1000);
        ASSERT_FALSE(offsets.empty());
        EXPECT_EQ(t.LocalScale(), start);

        // Split the samples at each pass over the start and keep each part's widest offset.
        std::vector<float> peaks{0};
        int crossings = 0;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            if (i > 0 && offsets[i - 1] * offsets[i] < 0) {
                ++crossings;
                peaks.push_back(0);
            }
            if (std::abs(offsets[i]) > std::abs(peaks.back())) {
                peaks.back() = offsets[i];
            }
        }
        EXPECT_EQ(crossings, c.crossings);
        EXPECT_NEAR(peaks.front(), 0.5f, 1e-3f);
        EXPECT_NEAR(*std::min_element(offsets.begin(), offsets.end()), -c.deepestBelow, 1e-3f);
        // Each swing is smaller than the last one the same way.
        for (std::size_t i = 2; i < peaks.size(); ++i) {
            EXPECT_LT(std::abs(peaks[i]), std::abs(peaks[i - 2])) << "swing " << i;
        }
    }
}

struct TurnSample {
    int frames;  // since the previous sample
    float z;
};

TEST_F(TweenTest, RotateByTurnsPast360DegreesOnTopOfTheStartRotation) {
    Transform& t = Make();
    t.SetLocalEulerAngles({0, 0, 30});
    // 720 degrees in 36 frames: 20 degrees a frame.
    Tweens::RotateBy(t, {0, 0, 1}, 720, 1.2f).SetEase(Ease::Linear);
    const TurnSample samples[] = {{6, 150}, {6, 270}, {6, 30}, {9, 210}, {9, 30}};
    for (const TurnSample& sample : samples) {
        engine.RunFrames(sample.frames);
        EXPECT_TRUE(Quaternion::Approximately(t.LocalRotation(), Quaternion::Euler(0, 0, sample.z)))
            << "expected " << sample.z << ", at " << t.LocalEulerAngles().z;
    }
    EXPECT_EQ(module.ActiveCount(), 0);
}

TEST_F(TweenTest, RotateByTurnsAboutTheTargetsOwnAxis) {
    Transform& t = Make();
    t.SetLocalEulerAngles({0, 0, 90});  // its own x axis now points up the world's y
    Tweens::RotateBy(t, {1, 0, 0}, 90, 0.1f);
    engine.RunFrames(3);
    Vector3 ownX = t.TransformDirection({1, 0, 0});
    EXPECT_NEAR(ownX.x, 0, 1e-5f);
    EXPECT_NEAR(ownX.y, 1, 1e-5f);
    EXPECT_NEAR(ownX.z, 0, 1e-5f);
    Vector3 ownY = t.TransformDirection({0, 1, 0});
    EXPECT_NEAR(std::abs(ownY.z), 1, 1e-5f);
}

TEST_F(TweenTest, ACardFlipOnTheUnscaledClockFinishesDuringAPause) {
    Transform& card = Make("Card");
    int turns = 0;
    Tweens::RotateBy(card, {0, 1, 0}, -90, 0.5f).SetUpdate(true).OnComplete([&] {
        ++turns;
        EXPECT_TRUE(
            Quaternion::Approximately(card.LocalRotation(), Quaternion::AngleAxis(-90, {0, 1, 0})));
        Tweens::RotateBy(card, {0, 1, 0}, 90, 0.5f).SetUpdate(true).OnComplete([&] { ++turns; });
    });
    Time::SetTimeScale(0);
    RunSeconds(1.0 + 1 / 30.0);
    EXPECT_EQ(turns, 2);
    EXPECT_TRUE(Quaternion::Approximately(card.LocalRotation(), Quaternion::Identity()));
}

TEST_F(TweenTest, RotateByWithoutAnAxisIsRefused) {
    LogCapture log;
    Transform& t = Make("Spinner");
    EXPECT_FALSE(Tweens::RotateBy(t, {0, 0, 0}, 90, 1).IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A rotation tween of 'Spinner' has no axis"));
    EXPECT_EQ(module.ActiveCount(), 0);
}

TEST_F(TweenTest, RotateToTakesTheShorterArcToAnEulerTarget) {
    Transform& parent = Make("Parent");
    parent.SetLocalEulerAngles({0, 0, 10});
    Transform& t = GameObject::Create("Child", &parent).transform();
    Tweens::RotateTo(t, {0, 0, 300}, 0.2f).SetEase(Ease::Linear);
    Transform& local = Make("Local");
    Tweens::LocalRotateTo(local, {0, 0, 90}, 0.2f).SetEase(Ease::Linear);
    engine.RunFrames(3);
    // From 10 to 300 the short way is down through 0: 10 - 35 at half time.
    EXPECT_TRUE(Quaternion::Approximately(t.Rotation(), Quaternion::Euler(0, 0, -25)))
        << t.EulerAngles().z;
    EXPECT_TRUE(Quaternion::Approximately(local.LocalRotation(), Quaternion::Euler(0, 0, 45)));
    engine.RunFrames(3);
    EXPECT_NEAR(t.EulerAngles().z, 300, 1e-3f);
    EXPECT_EQ(local.LocalRotation(), Quaternion::Euler(0, 0, 90));
}

}  // namespace
}  // namespace engine::test
