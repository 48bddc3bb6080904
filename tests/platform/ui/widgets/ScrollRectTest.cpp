#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace tollavex {
namespace {

using namespace uitest;

// A 200 x 400 vertical scroll view over the whole screen with 1000 units of content, moved by
// a finger through the input layer and the event system, 60 frames a second.
class ScrollRectTest : public ::testing::Test {
  protected:
    UiScene scene{200, 400};
    InputState input{scene.engine};
    ScrollRect& view = CreateScrollView(scene.Kept(), "List", &scene.CanvasRect().GetTransform());

    void SetUp() override {
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
        RectTransform& box = *view.GetSceneObject().GetComponent<RectTransform>();
        box.SetAnchors({0, 0}, {1, 1});
        box.SetSizeDelta({0, 0});
        view.horizontal = false;
        view.content->SetSizeDelta({0, 1000});
        scene.engine.Step();
    }

    float ContentY() { return view.content->GetAnchoredPosition().y; }
    void Frames(int count) { scene.engine.RunFrames(count); }
    void Press(float y) {
        input.InjectPointerDown({100, y});
        Frames(1);
    }
    void Move(float y) {
        input.InjectPointerMove({100, y});
        Frames(1);
    }
    void Release(float y) {
        input.InjectPointerUp({100, y});
        Frames(1);
    }
    // Down at `from`, past the drag threshold, then `steps` even moves to `to`.
    void Drag(float from, float to, int steps) {
        float sign = to > from ? 1.0f : -1.0f;
        Press(from);
        Move(from + 15 * sign);
        for (int i = 1; i <= steps; ++i)
            Move(from + 15 * sign + (to - from - 15 * sign) * i / steps);
    }
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerFromWhereTheDragBegan) {
    Drag(100, 300, 4);
    // The drag begins 15 units up; the content follows the 185 units after that.
    EXPECT_NEAR(ContentY(), 185, 1e-3);
    EXPECT_TRUE(view.IsDragging());
    // Sideways moves do nothing to a vertical view.
    input.InjectPointerMove({20, 300});
    Frames(1);
    EXPECT_NEAR(view.content->GetAnchoredPosition().x, 0, 1e-4);
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDownToAStop) {
    view.content->SetSizeDelta({0, 5000});
    Drag(50, 250, 10);
    view.inertia = true;
    Release(250);
    float released = ContentY();
    float speed = view.GetVelocity().y;
    ASSERT_GT(speed, 100);
    std::vector<float> speeds;
    for (int i = 0; i < 600 && view.GetVelocity().y != 0; ++i) {
        Frames(1);
        speeds.push_back(view.GetVelocity().y);
    }
    EXPECT_GT(ContentY(), released + 50);
    EXPECT_EQ(view.GetVelocity().y, 0) << "still gliding after ten seconds";
    for (size_t i = 1; i < speeds.size(); ++i)
        ASSERT_LE(speeds[i], speeds[i - 1]) << i;
    // After a second of gliding, about decelerationRate of the speed is left.
    ASSERT_GT(speeds.size(), 60u);
    EXPECT_NEAR(speeds[59] / speed, view.decelerationRate, 0.03);
    float stopped = ContentY();
    Frames(30);
    EXPECT_EQ(ContentY(), stopped);
}

TEST_F(ScrollRectTest, PullingPastTheTopEdgeFollowsTheMovementType) {
    struct Case {
        ScrollRect::MovementType type;
        // While pulled down by 100: above this and at or below 0.
        float pulledAtLeast, pulledAtMost;
        float afterRelease;
    };
    const Case cases[] = {
        {ScrollRect::MovementType::Elastic, -99, -10, 0},
        {ScrollRect::MovementType::Clamped, 0, 0, 0},
        {ScrollRect::MovementType::Unrestricted, -100, -100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        view.content->SetAnchoredPosition({0, 0});
        view.movementType = c.type;
        view.inertia = false;
        Drag(300, 185, 2);  // 100 down after the threshold
        EXPECT_GE(ContentY(), c.pulledAtLeast - 1e-3);
        EXPECT_LE(ContentY(), c.pulledAtMost + 1e-3);
        Release(185);
        Frames(120);
        EXPECT_NEAR(ContentY(), c.afterRelease, 0.5);
    }
}

TEST_F(ScrollRectTest, WheelAndNormalizedPositionMoveTheContentAndReportIt) {
    std::vector<Vector2> reported;
    view.onValueChanged.AddListener([&](Vector2 value) { reported.push_back(value); });
    EXPECT_NEAR(view.GetVerticalNormalizedPosition(), 1, 1e-4);

    // One notch down shows what is below.
    input.InjectPointerMove({100, 200});
    input.InjectScroll({0, -1});
    Frames(1);
    EXPECT_NEAR(ContentY(), view.scrollSensitivity, 1e-3);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 1 - view.scrollSensitivity / 600, 1e-4);

    view.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    view.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 300, 1e-3);
    Frames(1);
    EXPECT_EQ(reported.size(), 2u);
    Frames(5);
    EXPECT_EQ(reported.size(), 2u) << "nothing moved, nothing reported";
}

}  // namespace
}  // namespace tollavex
