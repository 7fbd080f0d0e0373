/*
 * Checks the ring of dots around a character: where the dots end up, that a second ring takes the
 * same dots, and the circle formula behind the positions. Show fills the list that Dots returns
 * and Hide empties it, so the tests take what they need from the list before hiding.
 */
#include "effects/c03_out_line.h"
#include "tests/gameplay/play_field_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using lumora::test::PlayFieldTest;

using OutLineTest = PlayFieldTest;

TEST_F(OutLineTest, TwentyTwoDotsBurstOutToTheOuterRadius) {
    auto character = MakeCharacter(2, 4);
    CC03OutLine outline;
    outline.Show(*character);
    ASSERT_EQ(outline.Dots().size(), 22u);
    RunSeconds(0.2);
    for (std::size_t i = 0; i < outline.Dots().size(); ++i) {
        engine::SpriteRenderer* dot = outline.Dots()[i].Get();
        const engine::Vector3 at = dot->transform().LocalPosition();
        // 57.29578 turns radians into degrees.
        const float angle = std::atan2(at.y, at.x) * 57.29578f;
        EXPECT_NEAR(at.Magnitude(), CC03OutLine::m_fMaxDis, 1e-4f) << i;
        // atan2 gives angles from -180 to 180 while the expected angle keeps growing with i, so
        // whole turns are removed first: -90 against 270 differs by -360, which leaves 0.
        EXPECT_NEAR(std::remainder(angle - CC03OutLine::m_fAngle * static_cast<float>(i), 360.0f),
                    0, 1e-2f)
            << i;
        EXPECT_EQ(dot->GetColor(), character->pData()->C_02_Star_Color.WithAlpha(0)) << i;
    }
}

TEST_F(OutLineTest, ALaterRingReusesTheDotsItCopied) {
    auto character = MakeCharacter();
    CC03OutLine outline;
    outline.Show(*character);
    // Reached through a dot, so it has to be fetched before Hide empties the list.
    engine::Transform& root = *outline.Dots().front()->transform().Parent();
    const auto first = outline.Dots();
    outline.Hide();
    EXPECT_TRUE(outline.Dots().empty());

    outline.Show(*character);
    // Still 22 children, so the second ring added no dots next to the old ones.
    EXPECT_EQ(root.ChildCount(), 22);
    EXPECT_EQ(outline.Dots(), first);
    EXPECT_TRUE(root.gameObject().ActiveInHierarchy());
}

TEST_F(OutLineTest, GetLocalPosIsThePointOfTheCircle) {
    // Degrees run counterclockwise from the x axis: 90 is straight up, 180 straight left.
    const engine::Vector3 quarter = CC03OutLine::GetLocalPos(90, 0.9f);
    EXPECT_NEAR(quarter.x, 0, 1e-5f);
    EXPECT_NEAR(quarter.y, 0.9f, 1e-5f);
    const engine::Vector3 half = CC03OutLine::GetLocalPos(180, 0.85f);
    EXPECT_NEAR(half.x, -0.85f, 1e-5f);
    EXPECT_NEAR(half.y, 0, 1e-5f);
}

}  // namespace
