#include "core/loading/Loading.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

// 0.04 s frames: the 0.1 s minimum passes during the third frame after Show.
class LoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene& scene = engine.Scenes().GetKeptScene();
        SceneObject& root = scene.CreateObject("Loading");
        overlay = &scene.CreateObject("Overlay", &root.GetTransform());
        overlay->SetActive(false);
        loading = &root.AddComponent<Loading>();
        delayer = &root.AddComponent<Delayer>();
        loading->loadingObject = *overlay;
        loading->delayer = *delayer;
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.04}};
    SceneObject* overlay = nullptr;
    Loading* loading = nullptr;
    Delayer* delayer = nullptr;
};

TEST_F(LoadingTest, OverlayAppearsOnlyOnceTheMinimumTimeHasPassed) {
    loading->Show();
    engine.RunFrames(2);
    EXPECT_FALSE(overlay->ActiveSelf());
    engine.RunFrames(2);
    EXPECT_TRUE(overlay->ActiveSelf());
}

TEST_F(LoadingTest, HideWithinTheMinimumTimeNeverShowsTheOverlay) {
    loading->Show();
    engine.Step();
    loading->Hide();
    engine.RunFrames(10);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(LoadingTest, OneHideCancelsEveryShow) {
    loading->Show();
    engine.Step();
    loading->Show();
    EXPECT_EQ(delayer->GetDelaysCount(), 2);
    loading->Hide();
    EXPECT_EQ(delayer->GetDelaysCount(), 0);
    engine.RunFrames(10);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(LoadingTest, HideAfterTheOverlayAppearedOrWithoutShowDeactivatesIt) {
    loading->Show();
    engine.RunFrames(4);
    ASSERT_TRUE(overlay->ActiveSelf());
    loading->Hide();
    EXPECT_FALSE(overlay->ActiveSelf());

    overlay->SetActive(true);
    loading->Hide();
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(LoadingTest, PendingShowOutlivingTheOverlayComponentDoesNothing) {
    loading->Show();
    engine.Destroy(*loading);
    engine.RunFrames(5);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(LoadingTest, WithoutDelayerTheOverlayShowsAtOnce) {
    LogCapture capture;
    loading->delayer = nullptr;
    loading->Show();
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no delayer"));
}

}  // namespace
}  // namespace tollavex
