#include <gtest/gtest.h>

#include <vector>

#include "SingletonTestComponents.h"
#include "core/loading/Loading.h"
#include "core/singleton/SceneName.h"
#include "motion/timers/Delayer.h"

namespace tollavex {
namespace {

using namespace singleton_fixtures;

// MainScene as the app builds it: managers with their entries, in no helpful order (the
// counter registers before the keeper it needs), plus scene content of its own.
class SingletonStartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        engine.Scenes().RegisterScene(SceneName::MAIN, [this](Scene& scene) {
            CreateSingleton<FrameCounter>(scene, "DataController", "", &counterHeard);
            CreateKeeper(scene);
            auto& loading = CreateSingleton<Loading>(scene, "Loading", "");
            loading.delayer = loading.GetSceneObject().AddComponent<Delayer>();
            scene.CreateObject("Pitch");
        });
    }
    void TearDown() override { Singleton::Clear(); }

    template <typename T>
    std::vector<T*> EverywhereInTheEngine() {
        std::vector<Scene*> scenes = engine.Scenes().GetLoadedScenes();
        scenes.push_back(&engine.Scenes().GetKeptScene());
        std::vector<T*> out;
        for (Scene* scene : scenes)
            for (auto* root : scene->GetRootObjects())
                for (T* t : root->GetComponentsInChildren<T>(true))
                    out.push_back(t);
        return out;
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    std::vector<bool> counterHeard;
};

TEST_F(SingletonStartUpTest, ReloadingMainSceneKeepsTheFirstManagers) {
    engine.Scenes().LoadScene(SceneName::MAIN);
    engine.RunFrames(3);

    auto* counter = Singleton::GetFirst<FrameCounter>();
    auto* keeper = Singleton::GetFirst<DontDestroyOnLoadManager>();
    auto* loading = Singleton::Get<Loading>("Loading");
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(loading, nullptr);
    Scene& kept = engine.Scenes().GetKeptScene();
    EXPECT_EQ(&counter->GetSceneObject().GetScene(), &kept);
    EXPECT_EQ(&keeper->GetSceneObject().GetScene(), &kept);
    EXPECT_EQ(&loading->GetSceneObject().GetScene(), &kept);
    EXPECT_EQ(keeper->Objects().size(), 3u);
    const int framesBefore = counter->frames;

    for (int reload = 0; reload < 5; ++reload) {
        engine.Scenes().LoadScene(SceneName::MAIN);
        engine.RunFrames(2);
    }

    EXPECT_EQ(EverywhereInTheEngine<FrameCounter>(), std::vector<FrameCounter*>{counter});
    EXPECT_EQ(EverywhereInTheEngine<DontDestroyOnLoadManager>(),
              std::vector<DontDestroyOnLoadManager*>{keeper});
    EXPECT_EQ(EverywhereInTheEngine<Loading>(), std::vector<Loading*>{loading});
    EXPECT_EQ(Singleton::GetAll<Component>().size(), 3u);
    EXPECT_EQ(keeper->Objects().size(), 3u);
    EXPECT_EQ(counter->frames, framesBefore + 10);
    EXPECT_EQ(counterHeard, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_NE(engine.Scenes().GetActiveScene()->Find("Pitch"), nullptr);
}

}  // namespace
}  // namespace tollavex
