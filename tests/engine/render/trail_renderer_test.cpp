#include "render_fixture.h"

#include "engine/core/time.h"
#include "engine/render/trail_renderer.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

class TrailTest : public RenderTest {
protected:
    RenderModule& render = engine.AddModule<RenderModule>(std::make_unique<NullRenderBackend>());
    GameObject& star = GameObject::Create("Star");
    TrailRenderer& trail = star.AddComponent<TrailRenderer>();

    // One frame with the star at x.
    void FrameAt(float x) {
        star.transform().SetPosition({x, 0, 0});
        engine.RunFrames(1);
    }
};

TEST_F(TrailTest, PointsAreKeptForTheTrailsTimeOfGameTime) {
    trail.SetTime(0.09f);  // a little under three frames of 1/30 s
    for (int i = 0; i < 6; ++i) {
        FrameAt(static_cast<float>(i));
    }
    ASSERT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), Vector3(3, 0, 0));
    EXPECT_EQ(trail.GetPosition(2), Vector3(5, 0, 0));
}

TEST_F(TrailTest, SmallMovesAddNoPointButTheHeadFollows) {
    trail.SetMinVertexDistance(0.5f);
    FrameAt(0);
    FrameAt(0.2f);
    FrameAt(0.4f);
    EXPECT_EQ(trail.PositionCount(), 1);
    FrameAt(0.6f);
    EXPECT_EQ(trail.PositionCount(), 2);

    const auto& backend = static_cast<const NullRenderBackend&>(render.Backend());
    ASSERT_EQ(backend.LastFrame().items.size(), 1u);
    float right = -1;
    for (const DrawVertex& v : backend.LastFrame().items[0].vertices) {
        right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(right, 0.6f, 1e-5);
}

TEST_F(TrailTest, ClearForgetsThePathAndAStoppedTrailOnlyAges) {
    trail.SetTime(1);
    FrameAt(0);
    FrameAt(1);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    FrameAt(5);
    ASSERT_EQ(trail.PositionCount(), 1);
    EXPECT_EQ(trail.GetPosition(0), Vector3(5, 0, 0));

    trail.SetEmitting(false);
    for (int i = 0; i < 31; ++i) {
        FrameAt(6);
    }
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(TrailTest, WidthAndAlphaGoFromTheObjectToTheOldestPoint) {
    trail.SetTime(1);
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0);
    trail.material().SetTint({1, 0, 0, 1});
    FrameAt(0);
    const float born = Time::GameTime();
    for (int i = 0; i < 9; ++i) {
        FrameAt(0);
    }
    FrameAt(2);
    const float age = Time::GameTime() - born;
    const auto& backend = static_cast<const NullRenderBackend&>(render.Backend());
    ASSERT_EQ(backend.LastFrame().items.size(), 1u);
    const DrawItem& item = backend.LastFrame().items[0];
    EXPECT_EQ(item.kind, DrawKind::Trail);
    // Head pair first, then the oldest point's pair.
    ASSERT_EQ(item.vertices.size(), 4u);
    EXPECT_NEAR(std::abs(item.vertices[0].position.y - item.vertices[1].position.y), 0.4f, 1e-5);
    EXPECT_EQ(item.vertices[0].color, Color(1, 0, 0, 1));
    ASSERT_GT(age, 0.3f);
    EXPECT_NEAR(std::abs(item.vertices[2].position.y - item.vertices[3].position.y),
                0.4f * (1 - age), 1e-4);
    EXPECT_NEAR(item.vertices[2].color.a, 1 - age, 1e-4);
    EXPECT_FLOAT_EQ(item.vertices[2].color.g, 0);
}

}  // namespace
}  // namespace engine::test
