/*
 * Checks the geometry of sprites and the quads that sprite renderers make from them. Tests cut a
 * sprite from a texture, give it to a renderer and call AppendDrawItems() directly, so no render
 * module or frame is involved. The quad is read through two opposite corners, vertex 0 at the
 * minimum and vertex 2 at the maximum before any flip or turn. Plain sprite tests cover the
 * defaults and the cuts that Create() refuses.
 */
#include "render_fixture.h"

#include "engine/log/log_capture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

struct QuadCase {
    const char* label;
    PixelRect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    Vector2 min;  // world corners of the quad for an object at the origin
    Vector2 max;
};

class SpriteGeometryTest : public RenderTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(SpriteGeometryTest, TheQuadFollowsRectPivotAndPixelsPerUnit) {
    const QuadCase& c = GetParam();
    auto texture = Texture::CreateFilled("Atlas", 400, 300, Color::White());
    auto sprite = Sprite::Create(texture, c.rect, c.pivot, c.pixelsPerUnit);
    ASSERT_NE(sprite, nullptr);
    GameObject& object = GameObject::Create("Icon");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    std::vector<DrawItem> items;
    renderer.AppendDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    const auto& v = items[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].position.x, c.min.x, 1e-5);
    EXPECT_NEAR(v[0].position.y, c.min.y, 1e-5);
    EXPECT_NEAR(v[2].position.x, c.max.x, 1e-5);
    EXPECT_NEAR(v[2].position.y, c.max.y, 1e-5);
    // The texture coordinates cover exactly the rectangle, counted from the bottom-left.
    EXPECT_NEAR(v[0].uv.x, c.rect.x / 400, 1e-6);
    EXPECT_NEAR(v[0].uv.y, c.rect.y / 300, 1e-6);
    EXPECT_NEAR(v[2].uv.x, (c.rect.x + c.rect.width) / 400, 1e-6);
    EXPECT_NEAR(v[2].uv.y, (c.rect.y + c.rect.height) / 300, 1e-6);
    EXPECT_EQ(items[0].texelBox, c.rect);
}

// Size is the rectangle divided by pixels per unit, and the pivot is the fraction of it that lies
// below and left of the origin. In the last case 400 / 50 = 8 wide with pivot 0.5 runs from -4 to
// 4, and 300 / 50 = 6 high with pivot 0 runs from 0 to 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteGeometryTest,
    ::testing::Values(
        QuadCase{"CentrePivot", {0, 0, 200, 100}, {0.5f, 0.5f}, 100, {-1, -0.5f}, {1, 0.5f}},
        QuadCase{"BottomLeftPivot", {100, 50, 88, 88}, {0, 0}, 100, {0, 0}, {0.88f, 0.88f}},
        QuadCase{"TopRightPivot", {0, 200, 100, 100}, {1, 1}, 100, {-1, -1}, {0, 0}},
        QuadCase{"OtherPixelsPerUnit", {0, 0, 400, 300}, {0.5f, 0}, 50, {-4, 0}, {4, 6}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RenderTest, TheQuadFollowsTheObjectsTransformAndFlips) {
    auto sprite = Sprite::Create(Texture::CreateFilled("Atlas", 200, 100, Color::White()),
                                 {0, 0, 200, 100}, {0, 0});
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({1, 2, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    // AddSprite sets a world position, so the child sits exactly on its parent at (1, 2) and only
    // the parent's scale affects the corners.
    SpriteRenderer& renderer = AddSprite("Icon", {1, 2, 0}, sprite, &parent.transform());
    renderer.transform().SetLocalEulerAngles({0, 0, 90});
    renderer.SetFlipX(true);
    std::vector<DrawItem> items;
    renderer.AppendDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    // Flipped, the 2 x 1 quad runs from the pivot to -x; doubled and turned a quarter, to -y.
    Vector3 farCorner = items[0].vertices[2].position;
    EXPECT_NEAR(farCorner.x, 1 - 2, 1e-5);
    EXPECT_NEAR(farCorner.y, 2 - 4, 1e-5);
    // The flip moves corners, not texture coordinates.
    EXPECT_FLOAT_EQ(items[0].vertices[2].uv.x, 1);
}

TEST(SpriteTest, AWholePictureSpriteIsCentredAtAHundredPixelsPerUnit) {
    auto sprite = Sprite::Create(Texture::CreateFilled("Card", 88, 120, Color::White()));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Card");
    EXPECT_EQ(sprite->Rect(), (PixelRect{0, 0, 88, 120}));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_NEAR(sprite->Size().x, 0.88f, 1e-6);
    // The card is 1.2 units high and centred, so its lower edge is at -0.6.
    EXPECT_NEAR(sprite->Min().y, -0.6f, 1e-6);
}

// Refused in turn are a missing texture, a zero width, a right edge at 32 + 33 = 65 on a 64-pixel
// texture, a negative start and zero pixels per unit. Each must log exactly one line.
TEST(SpriteTest, BadCutsAreRefusedWithALoggedError) {
    LogCapture log;
    auto texture = Texture::CreateFilled("Atlas", 64, 64, Color::White());
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
    EXPECT_EQ(Sprite::Create(texture, {0, 0, 0, 10}, {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Sprite::Create(texture, {32, 0, 33, 10}, {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Sprite::Create(texture, {-1, 0, 10, 10}, {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Sprite::Create(texture, {0, 0, 10, 10}, {0.5f, 0.5f}, 0), nullptr);
    EXPECT_EQ(log.Lines().size(), 5u);
    // A cut that ends exactly on the texture's edge, 32 + 32 = 64, is still accepted.
    EXPECT_NE(Sprite::Create(texture, {32, 32, 32, 32}, {0.5f, 0.5f}, 100, {4, 4, 4, 4}), nullptr);
}

}  // namespace
}  // namespace engine::test
