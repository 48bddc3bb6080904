#include <gtest/gtest.h>

#include "input/widgets/AdjustGridLayoutCellSize.h"
#include "input/widgets/UIMatchSize.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/layout/GridLayoutGroup.h"

namespace tollavex {
namespace {

using namespace uitest;
using Axis = AdjustGridLayoutCellSize::Axis;
using RatioMode = AdjustGridLayoutCellSize::RatioMode;

TEST(AdjustGridLayoutCellSizeTest, CellsFillTheBoxAlongTheExpandedAxis) {
    struct Case {
        const char* what;
        Axis expand;
        RatioMode mode;
        float ratio;
        Vector2 cell;
    };
    // A 320 x 500 box, 3 cells across or down, paddings 10, spacing 5; the grid starts at 40 x 40.
    const Case cases[] = {
        {"across, free height", Axis::X, RatioMode::Free, 1, {290.0f / 3, 40}},
        {"across, fixed ratio", Axis::X, RatioMode::Fixed, 1.5f, {290.0f / 3, 290.0f / 3 * 1.5f}},
        {"down, free width", Axis::Y, RatioMode::Free, 1, {40, 470.0f / 3}},
        {"down, fixed ratio", Axis::Y, RatioMode::Fixed, 0.5f, {470.0f / 6, 470.0f / 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene scene(400, 600);
        RectTransform& box = scene.Box("Grid", {0, 0}, {320, 500});
        auto& grid = box.GetSceneObject().AddComponent<GridLayoutGroup>();
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        grid.padding = {10, 10, 10, 10};
        grid.spacing = {5, 5};
        grid.cellSize = {40, 40};
        auto& adjust = box.GetSceneObject().AddComponent<AdjustGridLayoutCellSize>();
        adjust.expand = c.expand;
        adjust.ratioMode = c.mode;
        adjust.cellRatio = c.ratio;
        scene.engine.Step();
        EXPECT_NEAR(grid.cellSize.x, c.cell.x, 1e-3f);
        EXPECT_NEAR(grid.cellSize.y, c.cell.y, 1e-3f);
    }
}

TEST(AdjustGridLayoutCellSizeTest, FollowsTheBoxWhenItChangesSizeAndNeedsAGrid) {
    UiScene scene(400, 600);
    RectTransform& box = scene.Box("Grid", {0, 0}, {320, 500});
    auto& grid = box.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.constraintCount = 3;
    grid.padding = {10, 10, 10, 10};
    grid.spacing = {5, 5};
    box.GetSceneObject().AddComponent<AdjustGridLayoutCellSize>();
    scene.engine.Step();
    EXPECT_NEAR(grid.cellSize.x, 96.67f, 0.01f);
    box.SetSizeDelta({170, 500});
    scene.engine.Step();
    EXPECT_NEAR(grid.cellSize.x, 140.0f / 3, 1e-3f);

    // Without a grid there is nothing to size, and nothing breaks.
    RectTransform& bare = scene.Box("Bare", {0, 0}, {100, 100});
    bare.GetSceneObject().AddComponent<AdjustGridLayoutCellSize>().UpdateCellSize();
    scene.engine.Step();
}

TEST(UIMatchSizeTest, MatchesTheChosenSidesOfTheTarget) {
    struct Case {
        bool width, height;
        Vector2 size;
    };
    for (const Case& c : {Case{true, false, {250, 30}}, Case{false, true, {60, 180}},
                          Case{true, true, {250, 180}}, Case{false, false, {60, 30}}}) {
        SCOPED_TRACE(::testing::Message() << c.width << c.height);
        UiScene scene(400, 400);
        RectTransform& target = scene.Box("Card", {0, 0}, {250, 180});
        RectTransform& own = scene.Box("Caption", {0, 200}, {60, 30});
        auto& match = own.GetSceneObject().AddComponent<UIMatchSize>();
        match.executeWidth = c.width;
        match.executeHeight = c.height;
        match.targetRectTransform = WeakRef<RectTransform>(target);
        scene.engine.Step();
        EXPECT_FLOAT_EQ(own.GetRect().width, c.size.x);
        EXPECT_FLOAT_EQ(own.GetRect().height, c.size.y);
        // The anchors stay; the box keeps following the target.
        EXPECT_EQ(own.GetAnchorMin().x, 0);
        target.SetSizeDelta({120, 90});
        scene.engine.Step();
        EXPECT_FLOAT_EQ(own.GetRect().width, c.width ? 120 : c.size.x);
        EXPECT_FLOAT_EQ(own.GetRect().height, c.height ? 90 : c.size.y);
    }
}

}  // namespace
}  // namespace tollavex
