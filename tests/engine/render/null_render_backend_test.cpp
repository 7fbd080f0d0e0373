/*
 * Runs the null backend once keeping frames and once skipping them, and checks that trails record
 * their path in both modes. The fixture builds a moving trail and a still sprite, and the test
 * moves the trail's object before each of three frames. Skipping affects only what the backend
 * stores: a list asked for directly has the same two items either way.
 */
#include "render_fixture.h"

#include "engine/render/trail_renderer.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

struct FramesCase {
    const char* name;
    NullRenderBackend::eFrames frames;
    bool drawn;
};

class NullBackendFramesTest : public RenderTest, public testing::WithParamInterface<FramesCase> {
protected:
    // Members are initialised in declaration order, so render must stay above backend, which reads
    // it, and star above trail.
    RenderModule& render = engine.AddModule<RenderModule>(std::make_unique<NullRenderBackend>(
        NullRenderBackend::DefaultScreenSize(), GetParam().frames));
    const NullRenderBackend& backend = static_cast<const NullRenderBackend&>(render.Backend());
    GameObject& star = GameObject::Create("Star");
    TrailRenderer& trail = star.AddComponent<TrailRenderer>();
    SpriteRenderer& planet =
        AddSprite("Planet", {0, 2, 0}, SolidSprite("Planet", Color::White(), 8));
};

TEST_P(NullBackendFramesTest, TrailsRecordEveryFrameWhateverIsKept) {
    const FramesCase& c = GetParam();
    // The trail's time of 1 second outlasts the three frames, so no point expires before the count
    // is checked.
    trail.SetTime(1);
    for (int i = 0; i < 3; ++i) {
        star.transform().SetPosition({static_cast<float>(i), 0, 0});
        engine.RunFrames(1);
    }

    EXPECT_EQ(backend.WantsDrawList(), c.drawn);
    // One point is recorded per frame, at x 0, 1 and 2, so index 2 is the newest.
    ASSERT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(2), Vector3(2, 0, 0));
    // The list is still built on demand: the planet and the trail.
    const DrawList now = render.BuildDrawList();
    EXPECT_EQ(now.items.size(), 2u);
    if (c.drawn) {
        EXPECT_EQ(backend.FramesDrawn(), 3);
        EXPECT_EQ(backend.LastFrame().items.size(), now.items.size());
    } else {
        EXPECT_EQ(backend.FramesDrawn(), 0);
        EXPECT_THAT(backend.LastFrame().items, testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, NullBackendFramesTest,
                         testing::Values(FramesCase{"Keep", NullRenderBackend::eFrames::Keep, true},
                                         FramesCase{"Skip", NullRenderBackend::eFrames::Skip,
                                                    false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
