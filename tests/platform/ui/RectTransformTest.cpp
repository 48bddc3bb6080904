#include <gtest/gtest.h>

#include "platform/ui/UiTestKit.h"

namespace tollavex {
namespace {

using namespace uitest;

void ExpectRect(const Rect& seen, const Rect& expected, const char* what) {
    EXPECT_NEAR(seen.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(seen.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(seen.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(seen.height, expected.height, 1e-3) << what;
}

class RectTransformTest : public ::testing::Test {
  protected:
    UiScene scene{400, 400};
    // 200 x 100 with its lower-left corner at (20, 40) of the screen.
    RectTransform& parent = scene.Box("Parent", {20, 40}, {200, 100});
    RectTransform& child = CreateUiObject(scene.Kept(), "Child", &parent.GetTransform());
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheBoxInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        bool useOffsets;
        Vector2 offsetMin, offsetMax;
        Rect expected;  // on the screen
    };
    const Case cases[] = {
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {},
         {},
         false,
         {},
         {},
         {20, 40, 200, 100}},
        {"stretched with edge offsets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {},
         {},
         true,
         {10, 5},
         {-20, -15},
         {30, 45, 170, 80}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {30, 20},
         false,
         {},
         {},
         {185, 115, 30, 20}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {50, 30},
         false,
         {},
         {},
         {30, 50, 50, 30}},
        {"centred with a size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {},
         {60, 40},
         false,
         {},
         {},
         {90, 70, 60, 40}},
        {"centred, pivot at its top-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {10, -10},
         {60, 20},
         false,
         {},
         {},
         {130, 60, 60, 20}},
        {"top strip, narrower than the parent",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {},
         {-20, 30},
         false,
         {},
         {},
         {30, 110, 180, 30}},
    };
    for (const Case& c : cases) {
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.size);
        child.SetAnchoredPosition(c.position);
        if (c.useOffsets) {
            child.SetOffsetMin(c.offsetMin);
            child.SetOffsetMax(c.offsetMax);
        }
        ExpectRect(WorldRect(child), c.expected, c.what);
        // The local rect is the same box around the pivot.
        Rect local = child.GetRect();
        EXPECT_NEAR(local.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(-local.x, c.pivot.x * c.expected.width, 1e-3) << c.what;
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentAndTheScreen) {
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({-10, -10});
    // The child's transform is placed at once, with no layout pass.
    parent.SetSizeDelta({300, 200});
    EXPECT_NEAR(child.GetTransform().GetPosition().x, 20 + 150, 1e-3);
    ExpectRect(WorldRect(child), {25, 45, 290, 190}, "after the parent grew");

    // A parent stretched over the canvas follows the screen at the next pass.
    parent.SetAnchors({0, 0}, {1, 1});
    parent.SetSizeDelta({});
    parent.SetAnchoredPosition({});
    scene.graphics.GetScreen().Resize(300, 500);
    scene.canvas->UpdateLayout();
    EXPECT_NEAR(child.GetTransform().GetPosition().y, 250, 1e-3);
    ExpectRect(WorldRect(child), {5, 5, 290, 490}, "after the screen changed");
}

TEST_F(RectTransformTest, MoveThroughTheTransformIsKeptAsAnchoredPosition) {
    child.SetAnchors({0, 0}, {0, 0});
    child.SetPivot({0, 0});
    child.SetSizeDelta({50, 50});
    child.SetAnchoredPosition({10, 10});
    child.GetTransform().localPosition.x += 15;
    EXPECT_EQ(child.GetAnchoredPosition(), (Vector2{25, 10}));

    // Neither a layout pass nor a later change of the box loses the move.
    scene.canvas->UpdateLayout();
    ExpectRect(WorldRect(child), {20 + 25, 40 + 10, 50, 50}, "moved");
    child.GetTransform().localPosition.y -= 5;
    child.SetSizeDelta({60, 50});
    ExpectRect(WorldRect(child), {20 + 25, 40 + 5, 60, 50}, "moved again, resized");
    child.SetOffsetMin({0, 0});
    ExpectRect(WorldRect(child), {20, 40, 85, 55}, "lower-left corner pulled back to the anchor");
}

TEST_F(RectTransformTest, SizeAlongAnAxisKeepsTheAnchors) {
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({});
    child.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 80);
    EXPECT_EQ(child.GetAnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(child.GetAnchorMax(), (Vector2{1, 1}));
    ExpectRect(WorldRect(child), {80, 40, 80, 100}, "80 wide, centred");

    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 30);
    ExpectRect(WorldRect(child), {80, 100, 80, 30}, "10 below the top, 30 high");
}

}  // namespace
}  // namespace tollavex
