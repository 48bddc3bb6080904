#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/UiTestKit.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/widgets/RecyclingListView.h"

namespace tollavex {
namespace {

using namespace uitest;

// What a cell was last bound to; a tap on it writes that down.
class RowTag : public Component, public IPointerClickHandler {
  public:
    int shown = -1;
    std::vector<int>* taps = nullptr;
    void OnPointerClick(PointerEventData&) override {
        if (taps)
            taps->push_back(shown);
    }
};

RecyclingListViewCellTemplate RowTemplate(const std::string& kind) {
    return {kind, [kind](Scene& scene, Transform* parent) -> SceneObject& {
                RectTransform& box = CreateUiObject(scene, kind, parent);
                box.GetSceneObject().AddComponent<Image>();
                box.GetSceneObject().AddComponent<RowTag>();
                return box.GetSceneObject();
            }};
}

// Rows of one or two kinds: even rows are "plain", odd ones "striped" when twoKinds.
class Rows : public Component, public RecyclingListViewDataSource {
  public:
    int count = 10000;
    std::function<float(int)> size = [](int) { return 100.0f; };
    bool twoKinds = false;
    int binds = 0;

    std::string KindOf(int index) const { return twoKinds && index % 2 ? "striped" : "plain"; }

    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellSize(RecyclingListView&, int index) override { return size(index); }
    SceneObject& GetCell(RecyclingListView& list, int index) override {
        SceneObject& cell = list.GetCellFromTemplate(RowTemplate(KindOf(index)));
        cell.GetComponent<RowTag>()->shown = index;
        ++binds;
        return cell;
    }
};

// A 200 x 400 list over the whole screen, one unit per pixel.
class RecyclingListViewTest : public ::testing::Test {
  protected:
    UiScene scene{200, 400};
    RecyclingListView& list =
        CreateRecyclingListView(scene.Kept(), "List", &scene.CanvasRect().GetTransform());
    ScrollRect& view = *list.scrollRect;
    Rows& rows = scene.Kept().CreateObject("Rows").AddComponent<Rows>();

    void SetUp() override {
        RectTransform& box = *list.GetSceneObject().GetComponent<RectTransform>();
        box.SetAnchors({0, 0}, {1, 1});
        box.SetSizeDelta({0, 0});
        list.SetDataSource(&rows);
    }

    void Reload() {
        list.ReloadData();
        scene.engine.Step();
    }

    // Every cell in view shows its own index at its own place, and exactly the cells that
    // meet the viewport widened by the look-ahead are in view.
    void ExpectCellsInPlace(float width = 200, float left = 0) {
        float scrolled = view.content->GetAnchoredPosition().y;
        std::set<int> expected, shown;
        float start = list.padding.top;
        for (int i = 0; i < rows.count; ++i) {
            float end = start + rows.size(i);
            if (start >= scrolled + 400 + list.lookAhead)
                break;
            if (end > scrolled - list.lookAhead)
                expected.insert(i);
            start = end + list.spacing;
        }
        for (SceneObject* cell : list.GetActiveCells()) {
            auto* marker = cell->GetComponent<RecyclingListViewCell>();
            int index = marker->GetDataIndex();
            shown.insert(index);
            ASSERT_TRUE(cell->ActiveInHierarchy());
            EXPECT_EQ(cell->GetComponent<RowTag>()->shown, index);
            EXPECT_EQ(marker->GetReuseIdentifier(), rows.KindOf(index));
            Rect r = WorldRect(*cell->GetComponent<RectTransform>());
            EXPECT_NEAR(r.YMax(), 400 + scrolled - list.GetCellOffset(index), 1e-2) << index;
            EXPECT_NEAR(r.height, rows.size(index), 1e-3) << index;
            EXPECT_NEAR(r.x, left, 1e-3) << index;
            EXPECT_NEAR(r.width, width, 1e-3) << index;
        }
        EXPECT_EQ(shown, expected) << "scrolled " << scrolled;
    }
};

TEST_F(RecyclingListViewTest, TenThousandRowsMakeOnlyTheCellsInViewAndReuseThemWhileScrolling) {
    Reload();
    EXPECT_EQ(list.GetNumberOfCells(), 10000);
    EXPECT_NEAR(list.GetContentLength(), 1'000'000, 1);
    // Four rows fill the view; the look-ahead adds the fifth.
    EXPECT_EQ(list.GetCreatedCellCount(), 5);
    ExpectCellsInPlace();

    // A hard flick glides over about a hundred rows.
    view.SetVelocity({0, 20000});
    for (int frame = 0; frame < 240; ++frame) {
        scene.engine.Step();
        if (frame % 10 == 0)
            ExpectCellsInPlace();
    }
    EXPECT_GT(view.content->GetAnchoredPosition().y, 5000);
    // A 600-unit window never meets more than seven 100-unit rows.
    EXPECT_LE(list.GetCreatedCellCount(), 7);

    list.ScrollToIndex(9999);
    scene.engine.Step();
    EXPECT_NEAR(view.content->GetAnchoredPosition().y, 1'000'000 - 400, 1);
    ExpectCellsInPlace();
    list.ScrollToIndex(5000);
    EXPECT_NEAR(view.content->GetAnchoredPosition().y, 500'000, 1);
    ExpectCellsInPlace();
    list.ScrollToTop();
    ExpectCellsInPlace();
    EXPECT_LE(list.GetCreatedCellCount(), 7);
}

TEST_F(RecyclingListViewTest, ReloadTakesTheNewCountAndKeepsTheEndInView) {
    Reload();
    list.ScrollToIndex(50);
    int created = list.GetCreatedCellCount();

    rows.count = 3;
    Reload();
    EXPECT_EQ(list.GetActiveCells().size(), 3u);
    EXPECT_NEAR(list.GetContentLength(), 300, 1e-3);
    EXPECT_NEAR(view.content->GetAnchoredPosition().y, 0, 1e-3);
    ExpectCellsInPlace();

    rows.count = 20;
    Reload();
    ExpectCellsInPlace();
    EXPECT_EQ(list.GetCreatedCellCount(), created) << "cells are reused across reloads";
    int binds = rows.binds;
    Reload();
    EXPECT_EQ(rows.binds, binds + 5) << "a reload binds every cell in view again";

    rows.count = 0;
    Reload();
    EXPECT_TRUE(list.GetActiveCells().empty());
    EXPECT_NEAR(list.GetContentLength(), 0, 1e-3);
}

TEST_F(RecyclingListViewTest, CellsOfMixedSizesAndKindsStackBetweenPaddingAndSpacing) {
    rows.count = 500;
    rows.twoKinds = true;
    rows.size = [](int i) { return i % 3 == 0 ? 50.0f : 150.0f; };
    list.padding = {10, 20, 30, 40};
    list.spacing = 5;
    Reload();
    EXPECT_NEAR(list.GetCellOffset(0), 30, 1e-3);
    EXPECT_NEAR(list.GetCellOffset(1), 30 + 50 + 5, 1e-3);
    EXPECT_NEAR(list.GetCellOffset(3), 30 + 50 + 150 + 150 + 3 * 5, 1e-3);
    // 167 rows of 50 and 333 of 150, 499 gaps, both paddings.
    EXPECT_NEAR(list.GetContentLength(), 30 + 167 * 50 + 333 * 150 + 499 * 5 + 40, 0.5);
    ExpectCellsInPlace(170, 10);

    for (float y : {1234.0f, 20000.0f, 40.0f, 58000.0f}) {
        view.content->SetAnchoredPosition({0, y});
        scene.engine.Step();
        ExpectCellsInPlace(170, 10);
    }
}

TEST_F(RecyclingListViewTest, AHorizontalListRunsFromTheLeft) {
    RecyclingListView& strip =
        CreateRecyclingListView(scene.Kept(), "Strip", &scene.CanvasRect().GetTransform(),
                                RecyclingListView::Direction::Horizontal);
    RectTransform& box = *strip.GetSceneObject().GetComponent<RectTransform>();
    box.SetAnchors({0, 0}, {1, 1});
    box.SetSizeDelta({0, 0});
    rows.count = 300;
    rows.size = [](int) { return 80.0f; };
    strip.SetDataSource(&rows);
    strip.ReloadData();
    strip.scrollRect->content->SetAnchoredPosition({-1000, 0});
    scene.engine.Step();
    std::set<int> shown;
    for (SceneObject* cell : strip.GetActiveCells()) {
        int index = cell->GetComponent<RecyclingListViewCell>()->GetDataIndex();
        shown.insert(index);
        Rect r = WorldRect(*cell->GetComponent<RectTransform>());
        EXPECT_NEAR(r.x, 80 * index - 1000, 1e-2) << index;
        EXPECT_NEAR(r.height, 400, 1e-3) << index;
    }
    // 900 .. 1300 with 100 either side.
    EXPECT_EQ(shown, (std::set<int>{11, 12, 13, 14, 15, 16}));
}

TEST_F(RecyclingListViewTest, ATapOnAReusedCellReachesTheRowItShowsNow) {
    scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
    EventSystem& events = scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
    std::vector<int> taps;
    list.onCellShown.AddListener([&](RecyclingListView&, SceneObject& cell, int) {
        cell.GetComponent<RowTag>()->taps = &taps;
    });
    Reload();
    list.ScrollToIndex(5000);
    view.content->SetAnchoredPosition(view.content->GetAnchoredPosition() + Vector2{0, 30});
    scene.engine.Step();
    // Row 5000 starts 30 units above the screen's top edge: it covers 330 .. 400.
    for (float y : {390.0f, 300.0f, 50.0f}) {
        events.ProcessPointer({{100, y}, true, true, false, {}});
        events.ProcessPointer({{100, y}, false, false, true, {}});
    }
    EXPECT_EQ(taps, (std::vector<int>{5000, 5001, 5003}));
}

TEST_F(RecyclingListViewTest, ADestroyedDataSourceLeavesAnEmptyList) {
    Reload();
    Destroy(rows);
    scene.engine.Step();
    list.ReloadData();
    scene.engine.Step();
    EXPECT_TRUE(list.GetActiveCells().empty());
    EXPECT_EQ(list.GetNumberOfCells(), 0);
}

}  // namespace
}  // namespace tollavex
