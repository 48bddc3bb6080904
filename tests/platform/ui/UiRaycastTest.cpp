#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {
namespace {

using namespace uitest;

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits)
        names.push_back(hit.object->name);
    return names;
}

class UiRaycastTest : public ::testing::Test {
  protected:
    UiScene scene{200, 200};
    GraphicRaycaster& raycaster = scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
    // Drawn in this order; all three cover (50, 50).
    Image& back = scene.Fill("Back", {0, 0}, {200, 200}, Color::White());
    Image& middle = scene.Fill("Middle", {20, 20}, {100, 100}, Color::White());
    Image& front =
        scene.Fill("Front", {40, 40}, {20, 20}, Color::White(), middle.GetRectTransform());

    std::vector<std::string> At(Vector2 point) { return Names(raycaster.Raycast(point)); }
};

TEST_F(UiRaycastTest, FindsTargetsUnderThePointTopmostFirst) {
    // The front box sits at (60, 60) on screen, inside its parent.
    EXPECT_EQ(At({65, 65}), (std::vector<std::string>{"Front", "Middle", "Back"}));
    EXPECT_EQ(At({30, 30}), (std::vector<std::string>{"Middle", "Back"}));
    // The lower-left edge is inside, the upper-right edge is not.
    EXPECT_EQ(At({60, 60}).front(), "Front");
    EXPECT_EQ(At({80, 80}).front(), "Middle");
    EXPECT_EQ(At({250, 50}), std::vector<std::string>{});
}

TEST(UiRaycastSkipTest, SkipsWhatCannotTakeThePointer) {
    enum class Hide {
        NotATarget,
        GroupLetsThrough,
        InactiveObject,
        DisabledGraphic,
        DisabledRaycaster
    };
    for (Hide hide : {Hide::NotATarget, Hide::GroupLetsThrough, Hide::InactiveObject,
                      Hide::DisabledGraphic, Hide::DisabledRaycaster}) {
        UiScene s{200, 200};
        auto& ray = s.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        s.Fill("Back", {0, 0}, {200, 200}, Color::White());
        Image& panel = s.Fill("Panel", {20, 20}, {100, 100}, Color::White());
        Image& button =
            s.Fill("Button", {10, 10}, {50, 50}, Color::Clear(), panel.GetRectTransform());
        switch (hide) {
            case Hide::NotATarget:
                button.raycastTarget = false;
                break;
            case Hide::GroupLetsThrough: {
                auto& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
                group.blocksRaycasts = false;
                break;
            }
            case Hide::InactiveObject:
                button.GetSceneObject().SetActive(false);
                break;
            case Hide::DisabledGraphic:
                button.SetEnabled(false);
                break;
            case Hide::DisabledRaycaster:
                ray.SetEnabled(false);
                break;
        }
        auto names = Names(ray.Raycast({40, 40}));
        switch (hide) {
            case Hide::NotATarget:
            case Hide::InactiveObject:
            case Hide::DisabledGraphic:
                EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Back"}))
                    << static_cast<int>(hide);
                break;
            case Hide::GroupLetsThrough:
                EXPECT_EQ(names, std::vector<std::string>{"Back"});
                break;
            case Hide::DisabledRaycaster:
                EXPECT_TRUE(names.empty());
                break;
        }
    }
}

TEST_F(UiRaycastTest, GroupBelowAPassThroughGroupCanBlockAgainOnlyByIgnoringItsParents) {
    auto& outer = middle.GetSceneObject().AddComponent<CanvasGroup>();
    outer.blocksRaycasts = false;
    auto& inner = front.GetSceneObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(At({65, 65}), std::vector<std::string>{"Back"});
    inner.ignoreParentGroups = true;
    EXPECT_EQ(At({65, 65}), (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(UiRaycastTest, RectMaskHidesContentOutsideItsBox) {
    // Middle clips its children; the front box now hangs half outside it.
    middle.GetSceneObject().AddComponent<RectMask>();
    front.GetRectTransform()->SetAnchoredPosition({90, 40});
    EXPECT_EQ(At({115, 65}).front(), "Front");
    EXPECT_EQ(At({125, 65}), std::vector<std::string>{"Back"});
}

TEST_F(UiRaycastTest, CanvasesAnswerInSortingOrder) {
    // A second canvas made later but sorted below the first.
    RectTransform& lowRoot = CreateUiObject(scene.Kept(), "LowCanvas");
    Canvas& low = lowRoot.GetSceneObject().AddComponent<Canvas>();
    low.sortingOrder = -1;
    lowRoot.GetSceneObject().AddComponent<GraphicRaycaster>();
    RectTransform& box = CreateUiObject(scene.Kept(), "Under", &lowRoot.GetTransform());
    box.GetSceneObject().AddComponent<Image>();

    auto names = Names(EventSystem::RaycastAll(scene.engine, {140, 140}));
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Under"}));
    low.sortingOrder = 1;
    names = Names(EventSystem::RaycastAll(scene.engine, {140, 140}));
    EXPECT_EQ(names, (std::vector<std::string>{"Under", "Back"}));
}

}  // namespace
}  // namespace tollavex
