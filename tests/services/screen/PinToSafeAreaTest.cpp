#include "services/screen/PinToSafeArea.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiTestKit.h"

namespace tollavex {
namespace {

using namespace uitest;

// A 540 x 960 screen under a canvas scaled from the 1080 x 1920 reference (2 units a pixel),
// holding a panel stretched over it.
class PinToSafeAreaTest : public ::testing::Test {
  protected:
    PinToSafeAreaTest() {
        Screen::SetSize(540, 960);
        scene.canvas->GetSceneObject().AddComponent<CanvasScaler>();
        panel = &CreateUiObject(scene.Kept(), "Panel", &scene.CanvasRect().GetTransform());
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({0, 0});
        pin = &panel->GetSceneObject().AddComponent<PinToSafeArea>();
    }
    ~PinToSafeAreaTest() override { Screen::Reset(); }

    UiScene scene{540, 960};
    RectTransform* panel = nullptr;
    PinToSafeArea* pin = nullptr;
};

TEST_F(PinToSafeAreaTest, TheWholeScreenSafeLeavesEveryOffsetAtZero) {
    scene.engine.RunFrames(2);
    EXPECT_EQ(panel->GetOffsetMin().x, 0);
    EXPECT_EQ(panel->GetOffsetMin().y, 0);
    EXPECT_EQ(panel->GetOffsetMax().x, 0);
    EXPECT_EQ(panel->GetOffsetMax().y, 0);
}

TEST_F(PinToSafeAreaTest, ANotchPushesEachEdgeInByItsInsetInCanvasUnits) {
    struct Case {
        const char* what;
        ScreenRect safe;
        Vector2 offsetMin, offsetMax;
    };
    const Case cases[] = {
        {"notch at the top", {0, 0, 540, 900}, {0, 0}, {0, -120}},
        {"bars at both ends", {0, 30, 540, 890}, {0, 60}, {0, -80}},
        {"cut-out on the left", {20, 0, 520, 960}, {40, 0}, {0, 0}},
        {"back to the whole screen", {0, 0, 540, 960}, {0, 0}, {0, 0}},
    };
    // One panel through every change: each new safe area is picked up in the next frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSimulatedSafeArea(c.safe);
        scene.engine.Step();
        EXPECT_FLOAT_EQ(panel->GetOffsetMin().x, c.offsetMin.x);
        EXPECT_FLOAT_EQ(panel->GetOffsetMin().y, c.offsetMin.y);
        EXPECT_FLOAT_EQ(panel->GetOffsetMax().x, c.offsetMax.x);
        EXPECT_FLOAT_EQ(panel->GetOffsetMax().y, c.offsetMax.y);
    }
}

}  // namespace
}  // namespace tollavex
