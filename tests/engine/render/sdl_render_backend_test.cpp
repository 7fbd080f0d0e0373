/*
 * Draws real frames through the SDL backend into a small software surface and checks the resulting
 * pixels. A test sets up renderers, calls Frame() to run one frame and read it back, then samples
 * it at world points with At() or measures areas with LitInRow() and ClearShare(). At 20 pixels
 * per world unit, a 100-pixel sprite covers one unit, or 20 pixels of the frame. Parameterised
 * suites cover grey scale, cutout, turning and line caps; the last tests cover the backend's
 * texture caches and saving a frame.
 */
#include "render_fixture.h"

#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace engine::test {
namespace {

const Color kBlack = Color::Black();

// Builds a test name from an amount, so 0.5 becomes 50Percent. Test names may not contain a
// decimal point, and rounding keeps a float just below a whole percent from being cut to the one
// before.
std::string Percent(float amount) {
    return std::to_string(static_cast<int>(std::lround(amount * 100))) + "Percent";
}

// Accepts near-black, up to 5 of 255 per channel, and ignores alpha. It therefore suits only tests
// that leave the camera's background black.
bool IsBackground(Color c) {
    return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f;
}

// Pixels of the frame's row through world y that are not background.
int LitInRow(const Texture& frame, float y) {
    int lit = 0;
    for (int x = 0; x < frame.Width(); ++x) {
        CameraView view;
        view.screenWidth = SoftwareTarget::kWidth;
        view.screenHeight = SoftwareTarget::kHeight;
        // The row depends on y alone: y 0.3 gives 192 + 0.3 * 20 = 198, counted from the bottom as
        // GetPixel expects.
        int row = static_cast<int>(view.WorldToScreenPoint({0, y, 0}).y);
        lit += IsBackground(frame.GetPixel(x, row)) ? 0 : 1;
    }
    return lit;
}

// Share of the pixels inside the world box (x0, y0)-(x1, y1), one pixel in from its edges, that
// show the background.
float ClearShare(const Texture& frame, float x0, float y0, float x1, float y1) {
    int clear = 0;
    int total = 0;
    // A step of 0.05 units is one pixel at 20 pixels per unit. The box must be wider and taller
    // than 0.1, or no sample is taken and the division has a zero total.
    for (float y = y0 + 0.05f; y < y1 - 0.05f; y += 0.05f) {
        for (float x = x0 + 0.05f; x < x1 - 0.05f; x += 0.05f) {
            // These values repeat the fixture's camera and target size and must change together
            // with them.
            Vector3 s = CameraView{{0, 0, -10}, {}, 9.6f, 216, 384}.WorldToScreenPoint({x, y, 0});
            clear += IsBackground(frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)));
            ++total;
        }
    }
    return static_cast<float>(clear) / static_cast<float>(total);
}

// The two colours multiply: (1, 1, 0) by (1, 0.5, 1) gives (1, 0.5, 0). The sprite is one unit
// wide around (1, 1), so it spans 0.5 to 1.5; (1.3, 0.7) lies inside it, while (0, 0) and (1.7, 1)
// show the blue background.
TEST_F(SdlRenderTest, ASpriteIsTintedByItsColourAndItsMaterialColour) {
    cameraObject.GetComponent<Camera>()->SetBackgroundColor({0, 0, 0.5f, 1});
    SpriteRenderer& renderer =
        AddSprite("Icon", {1, 1, 0}, SolidSprite("White", Color::White(), 100));
    renderer.SetColor({1, 1, 0, 1});
    renderer.material().SetTint({1, 0.5f, 1, 1});
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_THAT(At(*frame, 1, 1), NearColor(Color(1, 0.5f, 0, 1)));
    EXPECT_THAT(At(*frame, 1.3f, 0.7f), NearColor(Color(1, 0.5f, 0, 1)));
    EXPECT_THAT(At(*frame, 0, 0), NearColor(Color(0, 0, 0.5f, 1)));
    EXPECT_THAT(At(*frame, 1.7f, 1), NearColor(Color(0, 0, 0.5f, 1)));
}

TEST_F(SdlRenderTest, HalfTransparentColoursBlendOverWhatIsBehind) {
    // At z 1 this sprite is farther from the camera, so it is drawn first and the blue one blends
    // over it: half of each gives (0.5, 0, 0.5).
    AddSprite("Back", {0, 0, 1}, SolidSprite("Red", {1, 0, 0, 1}, 100));
    SpriteRenderer& front = AddSprite("Front", {0, 0, 0}, SolidSprite("Blue", {0, 0, 1, 1}, 100));
    front.SetColor({1, 1, 1, 0.5f});
    auto frame = Frame();
    EXPECT_THAT(At(*frame, 0, 0), NearColor(Color(0.5f, 0, 0.5f, 1)));
}

struct GrayCase {
    float amount;
    Color expected;  // a red picture at that amount
};

class SdlGrayScaleTest : public SdlRenderTest, public ::testing::WithParamInterface<GrayCase> {};

TEST_P(SdlGrayScaleTest, GrayScaleMixesThePictureTowardItsGrey) {
    SpriteRenderer& renderer = AddSprite("Icon", {}, SolidSprite("Red", {1, 0, 0, 1}, 100));
    renderer.material().SetFloat(Material::kGrayScale, GetParam().amount);
    auto frame = Frame();
    EXPECT_THAT(At(*frame, 0.1f, 0.1f), NearColor(GetParam().expected));
}

// Pure red has a grey value of 0.299. At amount 0.5 the red channel is 0.5 * 1 + 0.5 * 0.299 =
// 0.6495 and the others are 0.5 * 0.299 = 0.1495.
INSTANTIATE_TEST_SUITE_P(Amounts, SdlGrayScaleTest,
                         ::testing::Values(GrayCase{0, {1, 0, 0, 1}},
                                           GrayCase{0.5f, {0.6495f, 0.1495f, 0.1495f, 1}},
                                           GrayCase{1, {0.299f, 0.299f, 0.299f, 1}}),
                         [](const auto& info) { return Percent(info.param.amount); });

TEST_F(SdlRenderTest, GrayScaleOnlyGreysTheSpritesOwnPartOfAnAtlas) {
    // Left half red, right half green; the sprite shows only the green half.
    auto atlas = Texture::CreateFilled("Atlas", 200, 100, {1, 0, 0, 1});
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x) {
            atlas->SetPixel(x, y, {0, 1, 0, 1});
        }
    }
    auto sprite = Sprite::Create(atlas, {100, 0, 100, 100}, {0.5f, 0.5f});
    SpriteRenderer& renderer = AddSprite("Icon", {}, sprite);
    renderer.material().SetFloat(Material::kGrayScale, 1);
    auto frame = Frame();
    // Green's grey is 0.587 and red's is 0.299, so picking the wrong half of the atlas would show
    // as a darker grey. Both sides of the sprite are sampled to catch a shifted rectangle.
    EXPECT_THAT(At(*frame, -0.3f, 0), NearColor(Color(0.587f, 0.587f, 0.587f, 1)));
    EXPECT_THAT(At(*frame, 0.3f, 0), NearColor(Color(0.587f, 0.587f, 0.587f, 1)));
}

// Bounds, both inclusive, on the share of the sprite that has dissolved at a given cutout.
struct CutoutCase {
    float cutout;
    float minClear;
    float maxClear;
};

class SdlCutoutTest : public SdlRenderTest, public ::testing::WithParamInterface<CutoutCase> {};

TEST_P(SdlCutoutTest, CutoutDissolvesByTheDefaultNoise) {
    SpriteRenderer& renderer = AddSprite("Mask", {}, SolidSprite("White", Color::White(), 200));
    renderer.material().SetFloat(Material::kCutout, GetParam().cutout);
    auto frame = Frame();
    float clear = ClearShare(*frame, -1, -1, 1, 1);
    EXPECT_GE(clear, GetParam().minClear);
    EXPECT_LE(clear, GetParam().maxClear);
}

// The ends are exact: nothing dissolves at 0 and everything does at 1. At 0.5 the share depends on
// the noise pattern, so a range of 30 to 70 percent is accepted.
INSTANTIATE_TEST_SUITE_P(Amounts, SdlCutoutTest,
                         ::testing::Values(CutoutCase{0, 0, 0}, CutoutCase{0.5f, 0.3f, 0.7f},
                                           CutoutCase{1, 1, 1}),
                         [](const auto& info) { return Percent(info.param.cutout); });

TEST_F(SdlRenderTest, CutoutClearsWhereTheDissolveTextureIsBelowTheAmount) {
    // Noise rising from 0 at the left edge to 255 at the right.
    auto ramp = Texture::CreateFilled("Ramp", 256, 1, Color::White());
    for (int x = 0; x < 256; ++x) {
        float v = static_cast<float>(x) / 255.0f;
        ramp->SetPixel(x, 0, {v, v, v, 1});
    }
    SpriteRenderer& renderer = AddSprite("Mask", {}, SolidSprite("White", Color::White(), 200));
    renderer.material().SetFloat(Material::kCutout, 0.5f);
    renderer.material().SetTexture(Material::kDissolveTex, ramp);
    auto frame = Frame();
    // The ramp is stretched over the sprite's two units and passes 0.5 at x 0, between texels 127
    // (0.498) and 128 (0.502). The strip within 0.1 of that edge is left out, so both shares can
    // be exact.
    EXPECT_FLOAT_EQ(ClearShare(*frame, -1, -1, -0.1f, 1), 1);
    EXPECT_FLOAT_EQ(ClearShare(*frame, 0.1f, -1, 1, 1), 0);
}

TEST_F(SdlRenderTest, TheModulesDefaultDissolveTextureIsUsedWhenTheMaterialHasNone) {
    // Black noise is 0 everywhere, below even the small cutout of 0.1, so the whole sprite must
    // vanish. With the usual default noise, part of it could remain.
    render->SetDefaultDissolveTexture(Texture::CreateFilled("Dark", 4, 4, kBlack));
    SpriteRenderer& renderer = AddSprite("Mask", {}, SolidSprite("White", Color::White(), 200));
    renderer.material().SetFloat(Material::kCutout, 0.1f);
    auto frame = Frame();
    EXPECT_FLOAT_EQ(ClearShare(*frame, -1, -1, 1, 1), 1);
}

struct TurnCase {
    float degrees;
    int litPixels;  // of the 80-pixel-wide card's middle row
};

class SdlTurnTest : public SdlRenderTest, public ::testing::WithParamInterface<TurnCase> {};

// The card is 400 pixels, or 4 units, wide and covers 80 pixels of the frame. At 60 degrees either
// way the cosine is 0.5, leaving 40; at 90 degrees it is seen edge-on and nothing is left. The
// tolerance of 2 allows for rounding at the two edges.
TEST_P(SdlTurnTest, ATurnAboutTheVerticalAxisNarrowsTheCardByItsCosine) {
    auto card = Sprite::Create(Texture::CreateFilled("Card", 400, 200, Color::White()));
    SpriteRenderer& renderer = AddSprite("Card", {}, card);
    renderer.transform().SetEulerAngles({0, GetParam().degrees, 0});
    auto frame = Frame();
    EXPECT_NEAR(LitInRow(*frame, 0.3f), GetParam().litPixels, 2);
    if (GetParam().litPixels == 0) {
        // One empty row does not prove that the card is gone, so nearly the whole frame is
        // searched for lit pixels.
        EXPECT_FLOAT_EQ(ClearShare(*frame, -5, -9, 5, 9), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SdlTurnTest,
                         ::testing::Values(TurnCase{0, 80}, TurnCase{60, 40}, TurnCase{-60, 40},
                                           TurnCase{90, 0}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -60 becomes Minus60.
                             int degrees = static_cast<int>(info.param.degrees);
                             return (degrees < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(degrees));
                         });

struct CapCase {
    const char* label;
    int capVertices;
    bool roundEndLit;  // a point past the end, inside the half circle
};

class SdlLineTest : public SdlRenderTest, public ::testing::WithParamInterface<CapCase> {};

// A width of 1 reaches 0.5 to each side, so y 0.3 is lit and y 0.6 is clear. A round cap has the
// same radius: (2.3, 0.1) is about 0.32 from the end at (2, 0) and inside it, while (2.4, 0.4) is
// about 0.57 away and outside.
TEST_P(SdlLineTest, RoundCapsAddAHalfCircleAtEachEnd) {
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line.SetStartWidth(1);
    line.SetEndWidth(1);
    line.SetColor({0, 1, 0, 1});
    line.SetNumCapVertices(GetParam().capVertices);
    auto frame = Frame();
    EXPECT_THAT(At(*frame, 0, 0.3f), NearColor(Color(0, 1, 0, 1)));
    EXPECT_TRUE(IsBackground(At(*frame, 0, 0.6f)));
    EXPECT_EQ(!IsBackground(At(*frame, 2.3f, 0.1f)), GetParam().roundEndLit);
    EXPECT_EQ(!IsBackground(At(*frame, -2.3f, -0.1f)), GetParam().roundEndLit);
    // The cap is round: the corner of a square end stays clear.
    EXPECT_TRUE(IsBackground(At(*frame, 2.4f, 0.4f)));
}

INSTANTIATE_TEST_SUITE_P(Caps, SdlLineTest,
                         ::testing::Values(CapCase{"Square", 0, false}, CapCase{"Round", 8, true},
                                           CapCase{"Smooth", 30, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SdlRenderTest, ALineWhosePointsCoincideIsARoundDot) {
    GameObject& star = GameObject::Create("Star");
    star.transform().SetPosition({1, 1, 0});
    auto& line = star.AddComponent<LineRenderer>();
    // The points are now relative to the object, so two points at the local origin draw the dot at
    // (1, 1).
    line.SetUseWorldSpace(false);
    line.SetPositions({{0, 0, 0}, {0, 0, 0}});
    line.SetNumCapVertices(30);
    line.SetStartWidth(1);
    line.SetEndWidth(1);
    line.material().SetTint({1, 1, 1, 0.6f});
    auto frame = Frame();
    // The tint's alpha of 0.6 over black gives 0.6. If the two caps overlapped and blended twice,
    // the centre would reach 0.6 + 0.4 * 0.6 = 0.84.
    EXPECT_THAT(At(*frame, 1, 1), NearColor(Color(0.6f, 0.6f, 0.6f, 1)));
    EXPECT_FALSE(IsBackground(At(*frame, 1.3f, 1)));
    EXPECT_TRUE(IsBackground(At(*frame, 1.4f, 1.4f)));
}

// The object ends at x 3, and the trail keeps the last half second, so it covers x 0 to 3.
// Brightness grows toward the object, which makes 2.5 brighter than 1. The half width is 0.25, so
// y 0.5 lies beside the trail.
TEST_F(SdlRenderTest, ATrailFadesBehindAMovingObject) {
    GameObject& star = GameObject::Create("Star");
    auto& trail = star.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetStartWidth(0.5f);
    trail.SetEndWidth(0.5f);
    std::shared_ptr<Texture> frame;
    // 0.2 units a frame to the right: half a second is 3 units of path.
    for (int i = 0; i <= 30; ++i) {
        star.transform().SetPosition({-3 + 0.2f * static_cast<float>(i), 0, 0});
        // Each position needs its own frame, since the trail records the path as frames run. Only
        // the last picture is examined.
        frame = Frame();
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(IsBackground(At(*frame, 2.5f, 0)));
    EXPECT_FALSE(IsBackground(At(*frame, 1, 0)));
    EXPECT_GT(At(*frame, 2.5f, 0).r, At(*frame, 1, 0).r);
    EXPECT_TRUE(IsBackground(At(*frame, 3.5f, 0)));   // ahead of the object
    EXPECT_TRUE(IsBackground(At(*frame, -0.5f, 0)));  // older than the trail's time
    EXPECT_TRUE(IsBackground(At(*frame, 1, 0.5f)));   // beside it
}

TEST_F(SdlRenderTest, AChangedTextureIsUploadedAgainAndAFreedOneIsReleased) {
    auto sprite = SolidSprite("Icon", {1, 0, 0, 1}, 100);
    SpriteRenderer& renderer = AddSprite("Icon", {}, sprite);
    EXPECT_THAT(At(*Frame(), 0, 0), NearColor(Color(1, 0, 0, 1)));
    EXPECT_EQ(backend->UploadCount(), 1u);

    auto texture = sprite->GetTexture();
    // Replaces the red pixels with opaque white in the same texture object, so a backend that went
    // by the object alone would keep showing red.
    texture->SetPixels(std::vector<std::uint8_t>(100 * 100 * 4, 255));
    EXPECT_THAT(At(*Frame(), 0, 0), NearColor(Color(1, 1, 1, 1)));

    // The object, the sprite and the local texture pointer each keep the texture alive, so all
    // three must go before the frame that releases it. The count then returns to 0: it tells how
    // many textures are held and is not a running total.
    Object::Destroy(renderer.gameObject());
    sprite.reset();
    texture.reset();
    Frame();
    EXPECT_EQ(backend->UploadCount(), 0u);
}

// Three grey amounts of one texture need three variants in a single frame, one more than the cache
// may hold. Dropping a variant must not spoil a sprite already drawn with it, so the first and the
// last are both checked. At 0.25 the red channel is 0.75 + 0.25 * 0.299 = 0.825 and the others are
// 0.075.
TEST_F(SdlRenderTest, TheVariantCacheStaysWithinItsCapacity) {
    backend->SetVariantCapacity(2);
    auto sprite = SolidSprite("Red", {1, 0, 0, 1}, 100);
    const float amounts[] = {0.25f, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        auto& r = AddSprite("Icon", {-2.5f + 2.5f * static_cast<float>(i), 0, 0}, sprite);
        r.material().SetFloat(Material::kGrayScale, amounts[i]);
    }
    auto frame = Frame();
    EXPECT_EQ(backend->VariantCount(), 2u);
    EXPECT_THAT(At(*frame, -2.5f, 0), NearColor(Color(0.825f, 0.075f, 0.075f, 1)));
    EXPECT_THAT(At(*frame, 2.5f, 0), NearColor(Color(0.299f, 0.299f, 0.299f, 1)));
}

TEST_F(SdlRenderTest, CaptureFrameSavesWhatWasDrawn) {
    lumora::test::TempDir dir;
    // The sprite sits off centre so that a flipped picture is noticed: saved upside down, the blue
    // square would be at (2, 3) and the check at (2, -3) would fail.
    AddSprite("Icon", {2, -3, 0}, SolidSprite("Blue", {0, 0, 1, 1}, 100));
    engine.RunFrames(1);
    ASSERT_TRUE(backend->CaptureFrame(dir.Path() / "frame.png"));
    auto saved = Texture::LoadPng(dir.Path() / "frame.png");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Width(), kWidth);
    EXPECT_EQ(saved->Height(), kHeight);
    EXPECT_THAT(At(*saved, 2, -3), NearColor(Color(0, 0, 1, 1)));
    EXPECT_THAT(At(*saved, -2, 3), NearColor(kBlack));
}

}  // namespace
}  // namespace engine::test
