#include "core/loading/LoadingOverlayView.h"

#include <gtest/gtest.h>

#include "core/loading/Loading.h"
#include "core/loading/LoadingSpinner.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {
namespace {

using namespace uitest;

// A white interface with a raycast target under the overlay, which Loading shows.
class LoadingOverlayViewTest : public ::testing::Test {
  protected:
    LoadingOverlayViewTest() {
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        scene.Fill("Page", {0, 0}, {200, 400}, Color::White());
        overlay = &LoadingOverlayView::Build(scene.Kept());
        SceneObject& keeper = scene.Kept().CreateObject("Loading");
        loading = &keeper.AddComponent<Loading>();
        loading->delayer = WeakRef<Delayer>(keeper.AddComponent<Delayer>());
        loading->loadingObject = WeakRef<SceneObject>(*overlay);
    }

    UiScene scene{200, 400};
    SceneObject* overlay = nullptr;
    Loading* loading = nullptr;
};

TEST_F(LoadingOverlayViewTest, ShownItDimsTheWholeScreenAndTakesEveryTap) {
    scene.engine.Step();
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_TRUE(Near(scene.Pixel(5, 5), Color::White()));
    EXPECT_EQ(EventSystem::RaycastAll(scene.engine, {5, 5}).front().object->name, "Page");

    loading->Show();
    scene.engine.RunFrames(10);
    ASSERT_TRUE(overlay->ActiveSelf());
    // White under 60 % black.
    EXPECT_TRUE(Near(scene.Pixel(5, 5), Color{0.4f, 0.4f, 0.4f, 1}, 3.0f / 255));
    EXPECT_TRUE(Near(scene.Pixel(195, 395), Color{0.4f, 0.4f, 0.4f, 1}, 3.0f / 255));
    EXPECT_EQ(EventSystem::RaycastAll(scene.engine, {5, 5}).front().object->name, "Backdrop");

    loading->Hide();
    scene.engine.Step();
    EXPECT_TRUE(Near(scene.Pixel(5, 5), Color::White()));
}

TEST_F(LoadingOverlayViewTest, TheSpinnerTurnsEveryFrameInTheMiddle) {
    loading->Show();
    scene.engine.RunFrames(10);
    auto* spinner = overlay->GetComponentInChildren<LoadingSpinner>();
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->GetTurn();
    auto centrePicture = [&] {
        std::vector<float> reds;
        for (int y = 180; y < 220; ++y)
            for (int x = 80; x < 120; ++x)
                reds.push_back(scene.Pixel(x, y).r);
        return reds;
    };
    const auto first = centrePicture();
    scene.engine.RunFrames(5);
    EXPECT_NE(spinner->GetTurn(), before);
    // Lighter than the dimmed page where its dots are, and moved on since.
    float brightest = 0;
    for (float r : first)
        brightest = std::max(brightest, r);
    EXPECT_GT(brightest, 0.8f);
    EXPECT_NE(centrePicture(), first);
}

}  // namespace
}  // namespace tollavex
