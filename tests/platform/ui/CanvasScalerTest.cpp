#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiTestKit.h"

namespace tollavex {
namespace {

using namespace uitest;

TEST(CanvasScalerTest, ScalesFromTheReferenceResolution) {
    struct Case {
        const char* what;
        Vector2 screen;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    const Case cases[] = {
        {"reference phone", {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {"half-size phone, by width", {540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {"half-size phone, by height", {540, 960}, ScreenMatchMode::MatchWidthOrHeight, 1, 0.5f},
        {"wide window, by width",
         {1920, 1080},
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         1920.0f / 1080},
        {"wide window, by height",
         {1920, 1080},
         ScreenMatchMode::MatchWidthOrHeight,
         1,
         1080.0f / 1920},
        // Twice as wide and half as high on a log scale: the two cancel out.
        {"wide window, blended", {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},
        {"wide window, expand", {1920, 1080}, ScreenMatchMode::Expand, 0, 1080.0f / 1920},
        {"wide window, shrink", {1920, 1080}, ScreenMatchMode::Shrink, 0, 1920.0f / 1080},
        {"no screen yet", {0, 0}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
    };
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4) << c.what;
    }
}

TEST(CanvasScalerTest, CanvasKeepsReferenceUnitsOnASmallerScreen) {
    UiScene scene(540, 960);
    scene.canvas->GetSceneObject().AddComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(scene.canvas->GetScaleFactor(), 0.5f);
    Vector2 size = scene.canvas->GetCanvasSize();
    EXPECT_FLOAT_EQ(size.x, 1080);
    EXPECT_FLOAT_EQ(size.y, 1920);

    // A 216 x 384 unit box in the upper-right corner lands on the screen's upper-right fifth.
    RectTransform& box = CreateUiObject(scene.Kept(), "Corner", &scene.CanvasRect().GetTransform());
    box.SetAnchors({1, 1}, {1, 1});
    box.SetPivot({1, 1});
    box.SetSizeDelta({216, 384});
    scene.canvas->UpdateLayout();
    Rect onScreen = WorldRect(box);
    EXPECT_NEAR(onScreen.x, 432, 1e-3);
    EXPECT_NEAR(onScreen.y, 768, 1e-3);
    EXPECT_NEAR(onScreen.width, 108, 1e-3);
    EXPECT_NEAR(onScreen.height, 192, 1e-3);
}

}  // namespace
}  // namespace tollavex
