#include <gtest/gtest.h>

#include <array>

#include "platform/render/Graphics.h"
#include "platform/render/RenderTestKit.h"

namespace tollavex {
namespace {

using namespace rendertest;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Projection times world-to-camera, divided by w: normalised device coordinates.
Vector3 ProjectToNdc(const Camera& camera, Vector3 world) {
    Matrix4x4 m = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r)
        out[r] = m.m[0][r] * world.x + m.m[1][r] * world.y + m.m[2][r] * world.z + m.m[3][r];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

class CameraTest : public ::testing::Test {
  protected:
    RenderScene scene;
    // 1000 x 500 target: aspect 2; the view is 20 x 10 units.
    Camera& camera = scene.AddCamera(1000, 500, 5);
};

TEST_F(CameraTest, OrthographicPointsMapBetweenWorldViewportAndScreen) {
    struct Case {
        Vector3 world, viewport, screen;
    };
    // The camera sits at z = -10 looking down +z: the z = 0 plane is 10 in front of it.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}, {500, 250, 10}},
        {{-10, -5, 0}, {0, 0, 10}, {0, 0, 10}},
        {{10, 5, 2}, {1, 1, 12}, {1000, 500, 12}},
        {{5, -2.5f, 0}, {0.75f, 0.25f, 10}, {750, 125, 10}},
    };
    for (const auto& c : cases) {
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera.ScreenToViewportPoint(c.screen), c.viewport);
    }
}

TEST_F(CameraTest, ViewportRectangleSetsPixelRectangleAndAspect) {
    camera.rect = {0.5f, 0.2f, 0.5f, 0.6f};
    EXPECT_EQ(camera.GetPixelRect(), (RectInt{500, 100, 500, 300}));
    EXPECT_NEAR(camera.GetAspect(), 5.0f / 3.0f, 1e-6);
    // The view keeps 10 units of height, now over 300 pixels starting at y = 100.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {750, 250, 10});
    ExpectNear(camera.WorldToScreenPoint({0, 5, 0}), {750, 400, 10});
    ExpectNear(camera.ScreenToWorldPoint({500, 100, 10}), {-5.0f * 5 / 3, -5, 0});

    camera.rect = {-0.5f, 0.5f, 2, 1};  // clamped to the target
    EXPECT_EQ(camera.GetPixelRect(), (RectInt{0, 250, 1000, 250}));
}

TEST_F(CameraTest, PerspectivePointsRoundTripAtTheirDistance) {
    camera.orthographic = false;
    camera.fieldOfView = 90;  // the view is as high as it is far
    ExpectNear(camera.WorldToViewportPoint({0, 10, 0}), {0.5f, 1, 10});
    ExpectNear(camera.WorldToViewportPoint({0, 10, 10}), {0.5f, 0.75f, 20});
    for (Vector3 viewport : {Vector3{0.1f, 0.9f, 3}, Vector3{0.5f, 0.5f, 50}, Vector3{1, 0, 0.5f}})
        ExpectNear(camera.WorldToViewportPoint(camera.ViewportToWorldPoint(viewport)), viewport);
    ExpectNear(camera.ScreenToWorldPoint({1000, 250, 10}), {20, 0, 0});
}

TEST_F(CameraTest, TurnedCameraLooksDownItsOwnForwardAxis) {
    camera.GetTransform().localPosition = {0, 0, 0};
    camera.GetTransform().localRotation = Quaternion::Euler(0, 90, 0);  // forward is now +x
    ExpectNear(camera.WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
    // Its right is now -z.
    ExpectNear(camera.WorldToViewportPoint({10, 0, -10}), {1, 0.5f, 10});
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 4}), {4, 5, -10});
}

TEST_F(CameraTest, MatricesAgreeWithViewportConversion) {
    const Vector3 points[] = {{3, -2, 0}, {-7, 4, 5}, {0, 0, 30}};
    for (bool ortho : {true, false}) {
        camera.orthographic = ortho;
        camera.GetTransform().localRotation = Quaternion::Euler(10, -20, 30);
        for (Vector3 p : points) {
            Vector3 ndc = ProjectToNdc(camera, p), viewport = camera.WorldToViewportPoint(p);
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4) << ortho;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4) << ortho;
        }
        ExpectNear(camera.GetCameraToWorldMatrix().MultiplyPoint({0, 0, -1}),
                   camera.ViewportToWorldPoint({0.5f, 0.5f, 1}));
    }
}

TEST(CameraScreen, CamerasWithoutATargetMeasureTheScreen) {
    RenderScene scene;
    auto& camera = scene.Kept().CreateObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(camera.GetPixelWidth(), Graphics::DEFAULT_SCREEN_WIDTH);
    {
        Graphics graphics(scene.engine, 640, 360);
        camera.rect = {0, 0, 0.5f, 1};
        EXPECT_EQ(camera.GetPixelWidth(), 320);
        EXPECT_EQ(camera.GetPixelHeight(), 360);
        EXPECT_EQ(Graphics::Find(scene.engine), &graphics);
    }
    EXPECT_EQ(Graphics::Find(scene.engine), nullptr);
    EXPECT_EQ(camera.GetPixelHeight(), Graphics::DEFAULT_SCREEN_HEIGHT);
}

}  // namespace
}  // namespace tollavex
