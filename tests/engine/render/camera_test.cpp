/*
 * Checks how the camera maps screen pixels to world points and which camera counts as the main
 * one. The fixture supplies an engine and one tagged camera, which the tests fetch through
 * Camera::Main() and change in place. The parameterised suite sends a screen point to the world
 * and back, so the two directions must agree. The last test adds a render module and runs a frame,
 * after which the camera reports the backend's screen size.
 */
#include "render_fixture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

TEST_F(RenderTest, TheDefaultCameraShowsThePortraitLayout) {
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The size is half the visible height: 2 * 9.6 = 19.2 units over 1920 pixels gives 100 pixels
    // per unit, so 1080 pixels span 10.8 units.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 9.6f);
    // The z of a screen point is the distance in front of the camera: -10 + 10 puts the result at
    // world z 0.
    Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 10});
    Vector3 topRight = camera->ScreenToWorldPoint({1080, 1920, 10});
    EXPECT_NEAR(topRight.x - bottomLeft.x, 10.8f, 1e-4);
    EXPECT_NEAR(topRight.y - bottomLeft.y, 19.2f, 1e-4);
    EXPECT_NEAR(bottomLeft.z, 0, 1e-5);
    // Screen y counts up from the bottom.
    EXPECT_NEAR(bottomLeft.y, -9.6f, 1e-4);
}

struct ScreenCase {
    const char* label;
    Vector3 cameraPosition;
    float cameraTurn;  // degrees about the forward axis
    float orthographicSize;
    Vector2 screen;  // logical size
    Vector3 screenPoint;
    Vector3 world;  // where screenPoint lands
};

class CameraScreenTest : public RenderTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraScreenTest, ScreenAndWorldPointsRoundTrip) {
    const ScreenCase& c = GetParam();
    cameraObject.transform().SetPosition(c.cameraPosition);
    cameraObject.transform().SetEulerAngles({0, 0, c.cameraTurn});
    Camera& camera = *Camera::Main();
    camera.SetOrthographicSize(c.orthographicSize);
    camera.SetScreenSize(c.screen);

    Vector3 world = camera.ScreenToWorldPoint(c.screenPoint);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    EXPECT_NEAR(world.z, c.world.z, 1e-4);
    Vector3 back = camera.WorldToScreenPoint(world);
    // At 100 pixels per unit a world error of 1e-4 is 0.01 pixel, hence the wider tolerance for x
    // and y.
    EXPECT_NEAR(back.x, c.screenPoint.x, 1e-2);
    EXPECT_NEAR(back.y, c.screenPoint.y, 1e-2);
    EXPECT_NEAR(back.z, c.screenPoint.z, 1e-4);
}

// Landscape keeps the half height of 9.6, so its half width is 9.6 * 1920 / 1080 = 17.0667. In
// TurnedCamera the point is 100 pixels, or 1 unit, right of the centre, and the 90 degree turn
// carries that to (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraScreenTest,
    ::testing::Values(
        ScreenCase{"Centre", {0, 0, -10}, 0, 9.6f, {1080, 1920}, {540, 960, 0}, {0, 0, -10}},
        ScreenCase{"Corner", {0, 0, -10}, 0, 9.6f, {1080, 1920}, {1080, 0, 10}, {5.4f, -9.6f, 0}},
        ScreenCase{"MovedCamera", {2, -3, -10}, 0, 9.6f, {1080, 1920}, {640, 960, 10}, {3, -3, 0}},
        ScreenCase{"SmallerSize", {0, 0, -10}, 0, 5, {1080, 1920}, {540, 1920, 10}, {0, 5, 0}},
        ScreenCase{
            "Landscape", {0, 0, -10}, 0, 9.6f, {1920, 1080}, {1920, 540, 10}, {17.0667f, 0, 0}},
        ScreenCase{"TurnedCamera", {0, 0, -10}, 90, 9.6f, {1080, 1920}, {640, 960, 10}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RenderTest, TheMainCameraIsTheEnabledOneOnAnActiveTaggedObject) {
    GameObject& untagged = GameObject::Create("Other");
    untagged.AddComponent<Camera>();
    Camera& main = *cameraObject.GetComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);

    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.SetEnabled(true);
    cameraObject.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    // The fixture's camera object is still inactive here, so the new tagged camera is the only
    // candidate. Its untagged parent does not rule it out.
    GameObject& second = GameObject::Create("Second", &untagged.transform());
    second.SetTag("MainCamera");
    Camera& child = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &child);
}

TEST_F(RenderTest, RenderingKeepsTheMainCameraOnTheTargetsScreen) {
    engine.AddModule<RenderModule>(std::make_unique<NullRenderBackend>(Vector2{540, 960}));
    engine.RunFrames(1);
    EXPECT_EQ(Camera::Main()->ScreenSize(), Vector2(540, 960));
    // Half the pixels show the same world.
    EXPECT_NEAR(Camera::Main()->ScreenToWorldPoint({540, 960, 10}).x, 5.4f, 1e-4);
}

}  // namespace
}  // namespace engine::test
