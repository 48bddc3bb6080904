#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiTestKit.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace tollavex {
namespace {

using namespace uitest;

class GridLayoutGroupTest : public ::testing::Test {
  protected:
    UiScene scene{400, 400};
    // 300 x 400 at the screen's lower-left corner: its top edge is y = 400.
    RectTransform& box = scene.Box("Grid", {0, 0}, {300, 400});
    GridLayoutGroup& grid = box.GetSceneObject().AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells;

    void SetUp() override {
        grid.cellSize = {100, 50};
        grid.spacing = {5, 8};
        grid.padding = {10, 10, 20, 0};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 2;
        for (int i = 0; i < 5; ++i)
            AddCell();
    }

    RectTransform& AddCell() {
        auto& cell = CreateUiObject(scene.Kept(), "Cell" + std::to_string(cells.size()),
                                    &box.GetTransform());
        cells.push_back(&cell);
        return cell;
    }

    // Lower-left corner of cell `i` on the screen.
    Vector2 Corner(size_t i) {
        Rect r = WorldRect(*cells[i]);
        return {r.x, r.y};
    }
};

TEST_F(GridLayoutGroupTest, TwoFixedColumnsPlaceFiveChildrenRowByRow) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    for (size_t i = 0; i < 5; ++i) {
        int column = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
        Rect r = WorldRect(*cells[i]);
        EXPECT_NEAR(r.x, 10 + 105 * column, 1e-3) << i;
        EXPECT_NEAR(r.YMax(), 400 - 20 - 58 * row, 1e-3) << i;
        EXPECT_NEAR(r.width, 100, 1e-3) << i;
        EXPECT_NEAR(r.height, 50, 1e-3) << i;
    }
    // Three rows with padding: what a scroll view's content needs.
    Vector2 preferred = grid.GetPreferredSize();
    EXPECT_NEAR(preferred.x, 20 + 205, 1e-3);
    EXPECT_NEAR(preferred.y, 20 + 3 * 50 + 2 * 8, 1e-3);
}

TEST_F(GridLayoutGroupTest, AlignmentCornerAndConstraintMoveTheCells) {
    using G = GridLayoutGroup;
    struct Case {
        const char* what;
        G::Constraint constraint;
        G::Corner corner;
        TextAnchor alignment;
        Vector2 first, last;  // lower-left corners of cells 0 and 4
    };
    const Case cases[] = {
        // 205 wide in 280 of room: 37.5 to spare on each side.
        {"centred columns",
         G::Constraint::FixedColumnCount,
         G::Corner::UpperLeft,
         TextAnchor::UpperCenter,
         {47.5f, 330},
         {47.5f, 214}},
        {"from the lower-right corner",
         G::Constraint::FixedColumnCount,
         G::Corner::LowerRight,
         TextAnchor::UpperLeft,
         {115, 214},
         {115, 330}},
        // Two rows, filled row by row: three columns.
        {"two fixed rows",
         G::Constraint::FixedRowCount,
         G::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         {10, 330},
         {115, 272}},
        // As many 100-wide columns as fit in 280: two.
        {"flexible",
         G::Constraint::Flexible,
         G::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         {10, 330},
         {10, 214}},
    };
    for (const Case& c : cases) {
        grid.constraint = c.constraint;
        grid.startCorner = c.corner;
        grid.childAlignment = c.alignment;
        LayoutRebuilder::ForceRebuildLayoutImmediate(box);
        EXPECT_NEAR(Corner(0).x, c.first.x, 1e-3) << c.what;
        EXPECT_NEAR(Corner(0).y, c.first.y, 1e-3) << c.what;
        EXPECT_NEAR(Corner(4).x, c.last.x, 1e-3) << c.what;
        EXPECT_NEAR(Corner(4).y, c.last.y, 1e-3) << c.what;
    }
}

TEST_F(GridLayoutGroupTest, CanvasPassRebuildsWhenChildrenOrSettingsChange) {
    scene.canvas->UpdateLayout();
    ASSERT_NEAR(Corner(2).y, 272, 1e-3);

    // A hidden child leaves its cell to the next one.
    cells[1]->GetSceneObject().SetActive(false);
    scene.canvas->UpdateLayout();
    EXPECT_NEAR(Corner(2).x, 115, 1e-3);
    EXPECT_NEAR(Corner(2).y, 330, 1e-3);

    // So does one that opts out.
    cells[1]->GetSceneObject().SetActive(true);
    cells[0]->GetSceneObject().AddComponent<LayoutElement>().ignoreLayout = true;
    scene.canvas->UpdateLayout();
    EXPECT_NEAR(Corner(1).x, 10, 1e-3);
    EXPECT_NEAR(Corner(1).y, 330, 1e-3);

    // A new child and a new cell size, at the pass of the next frame's drawing.
    RectTransform& extra = AddCell();
    grid.cellSize = {60, 40};
    scene.engine.Step();
    Rect r = WorldRect(extra);
    EXPECT_NEAR(r.x, 10, 1e-3);  // fifth laid-out child: first column, third row
    EXPECT_NEAR(r.YMax(), 400 - 20 - 48 * 2, 1e-3);
    EXPECT_NEAR(r.width, 60, 1e-3);
}

}  // namespace
}  // namespace tollavex
