#include "motion/math/CameraUtils.h"

#include <gtest/gtest.h>

#include "motion/math/MathUtils.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace tollavex {
namespace {

// The main camera of a 1080 × 1920 screen shows x in ±2.8125 and y in ±5.
class CameraUtilsTest : public ::testing::Test {
  protected:
    CameraUtilsTest() { mainObject.GetTransform().localPosition = {0, 0, -10}; }
    ~CameraUtilsTest() override { Screen::Reset(); }

    // A frame object whose renderer covers `size` around `center`.
    Transform& Frame(Vector2 center, Vector2 size) {
        SceneObject& frame = scene.CreateObject("Frame");
        frame.GetTransform().localPosition = {center.x, center.y, 0};
        frame.AddComponent<MeshRenderer>().localBounds = {{}, {size.x / 2, size.y / 2, 0}};
        return frame.GetTransform();
    }

    Engine engine;
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& mainObject = scene.CreateObject("Main Camera");
    Camera& mainCamera = mainObject.AddComponent<Camera>();
    SceneObject& shotObject = scene.CreateObject("Screenshot Camera");
    Camera& shotCamera = shotObject.AddComponent<Camera>();
};

TEST_F(CameraUtilsTest, ViewSizes) {
    EXPECT_EQ(CameraUtils::GetOrtographicSize(mainCamera), (Vector2{5.625f, 10}));
    EXPECT_FLOAT_EQ(CameraUtils::GetOrtographicCameraAspectRatio(mainCamera), 0.5625f);
    mainCamera.orthographicSize = 0;
    EXPECT_FLOAT_EQ(CameraUtils::GetOrtographicCameraAspectRatio(mainCamera), 0.5625f);

    mainCamera.orthographic = false;
    mainCamera.fieldOfView = 90;
    const Vector2 atFour = CameraUtils::GetPerspectiveFrustumSize(mainCamera, 4);
    EXPECT_NEAR(atFour.x, 4.5f, 1e-5f);
    EXPECT_NEAR(atFour.y, 8, 1e-5f);
    const Vector2 atOwnDistance = CameraUtils::GetPerspectiveFrustumSize(mainCamera);
    EXPECT_NEAR(atOwnDistance.x, 11.25f, 1e-4f);
    EXPECT_NEAR(atOwnDistance.y, 20, 1e-4f);
}

TEST_F(CameraUtilsTest, NotchWhenTheSafeAreaEndsBelowTheTop) {
    EXPECT_FALSE(CameraUtils::HasNotch());
    Screen::SetSimulatedSafeArea(ScreenRect{0, 0, 1080, 1840});
    EXPECT_TRUE(CameraUtils::HasNotch());
    Screen::SetSimulatedSafeArea(ScreenRect{0, 80, 1080, 1840});  // a bar at the bottom only
    EXPECT_FALSE(CameraUtils::HasNotch());
}

TEST_F(CameraUtilsTest, MatchingTheLeftHalfOfTheView) {
    shotObject.GetTransform().localPosition = {3, 3, -20};
    CameraUtils::MatchTransform(shotCamera, Frame({-1.40625f, 0}, {2.8125f, 10}),
                                CameraMatcherReferenceSize::HEIGHT, mainCamera);
    EXPECT_NEAR(shotCamera.rect.x, 0, 1e-5f);
    EXPECT_NEAR(shotCamera.rect.y, 0, 1e-5f);
    EXPECT_NEAR(shotCamera.rect.width, 0.5f, 1e-5f);
    EXPECT_NEAR(shotCamera.rect.height, 1, 1e-5f);
    EXPECT_EQ(shotObject.GetTransform().GetPosition(), (Vector3{-1.40625f, 0, -20}));
    EXPECT_FLOAT_EQ(shotCamera.orthographicSize, 5);
}

TEST_F(CameraUtilsTest, MatchedCameraShowsExactlyTheFrameByEitherSide) {
    struct Case {
        CameraMatcherReferenceSize side;
        float orthographicSize;
    };
    // A 2 × 2 frame at (1, 2): viewport x 0.5 … 0.8556, y 0.6 … 0.8.
    Transform& frame = Frame({1, 2}, {2, 2});
    for (const Case& c :
         {Case{CameraMatcherReferenceSize::HEIGHT, 1}, Case{CameraMatcherReferenceSize::WIDTH, 1},
          Case{CameraMatcherReferenceSize::NONE, 7}}) {
        shotCamera.orthographicSize = 7;
        CameraUtils::MatchTransform(shotCamera, frame, c.side, mainCamera);
        EXPECT_NEAR(shotCamera.rect.x, 0.5f, 1e-5f);
        EXPECT_NEAR(shotCamera.rect.y, 0.6f, 1e-5f);
        EXPECT_NEAR(shotCamera.rect.width, 2 / 5.625f, 1e-5f);
        EXPECT_NEAR(shotCamera.rect.height, 0.2f, 1e-5f);
        EXPECT_NEAR(shotCamera.orthographicSize, c.orthographicSize, 1e-3f);
        // Seen through the matched camera, the frame's corners are its viewport's corners.
        if (c.side != CameraMatcherReferenceSize::NONE) {
            const Vector3 topRight = shotCamera.WorldToViewportPoint({2, 3, 0});
            EXPECT_NEAR(topRight.x, 1, 2e-3f);
            EXPECT_NEAR(topRight.y, 1, 2e-3f);
        }
    }
}

}  // namespace
}  // namespace tollavex
