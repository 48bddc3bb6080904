#include <gtest/gtest.h>

#include <vector>

#include "core/singleton/DontDestroyOnLoadManager.h"
#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "input/sceneutils/SceneObjectUtils.h"
#include "input/sceneutils/TransformUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

class Marker : public Component {};

// Root ─┬─ A ── Target(deep)
//       ├─ Target(shallow)
//       └─ Off (inactive) ── Target(hidden)
// Every object carries a Marker.
class SceneSearchTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& kept = engine.Scenes().GetKeptScene();
    SceneObject& root = Make("Root", nullptr);
    SceneObject& a = Make("A", &root);
    SceneObject& deep = Make("Target", &a);
    SceneObject& shallow = Make("Target", &root);
    SceneObject& off = Make("Off", &root);
    SceneObject& hidden = Make("Target", &off);

    void SetUp() override { off.SetActive(false); }
    void TearDown() override { Singleton::Clear(); }

    SceneObject& Make(const char* name, SceneObject* parent, Scene* scene = nullptr) {
        auto& object =
            (scene ? *scene : kept).CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        object.AddComponent<Marker>();
        return object;
    }
    static Marker* MarkerOf(SceneObject& object) { return object.GetComponent<Marker>(); }

    // Loads two scenes side by side, each with one root object named "Shared".
    std::vector<Scene*> LoadTwoScenes() {
        auto& scenes = engine.Scenes();
        scenes.RegisterScene("First", [this](Scene& s) { Make("Shared", nullptr, &s); });
        scenes.RegisterScene("Second", [this](Scene& s) { Make("Shared", nullptr, &s); });
        scenes.LoadScene("First");
        scenes.LoadSceneAdditive("Second");
        engine.Step();
        return scenes.GetLoadedScenes();
    }
};

TEST_F(SceneSearchTest, NameSearchIsDepthFirstAndSkipsInactiveBranches) {
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectRecursivelyByName("Target", root), &deep);
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectsRecursivelyByName("Target", root),
              (std::vector<SceneObject*>{&deep, &shallow}));
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectRecursivelyByName("Target", off), nullptr);
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectRecursivelyByName("Off", off), &off);
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectRecursivelyByName("target", root), nullptr);
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectRecursivelyByName("Target", kept), &deep);

    std::vector<SceneObject*> list{nullptr, &a, &shallow, &deep};
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectByName("Target", list), &shallow);
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectByName("Root", list), nullptr);
}

TEST_F(SceneSearchTest, NameSearchOverLoadedScenesGoesInLoadOrder) {
    auto loaded = LoadTwoScenes();
    ASSERT_EQ(loaded.size(), 2u);
    auto* found = SceneObjectUtils::FindSceneObjectRecursivelyByName("Shared", engine.Scenes());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->GetScene(), loaded[0]);
    // The kept objects are not a loaded scene.
    EXPECT_EQ(SceneObjectUtils::FindSceneObjectRecursivelyByName("Root", engine.Scenes()), nullptr);
}

TEST_F(SceneSearchTest, ComponentSearchesOverObjectsAndScenes) {
    EXPECT_EQ(ComponentUtils::FindComponentsOfTypeInObject<Marker>(root, false).size(), 4u);
    EXPECT_EQ(ComponentUtils::FindComponentsOfTypeInObject<Marker>(root, true).size(), 6u);
    std::vector<SceneObject*> objects{&off, nullptr, &a};
    EXPECT_EQ(ComponentUtils::FindComponentsOfTypeInObjects<Marker>(objects, true),
              (std::vector<Marker*>{MarkerOf(off), MarkerOf(hidden), MarkerOf(a), MarkerOf(deep)}));
    EXPECT_EQ(ComponentUtils::FindComponentsOfTypeInScene<Marker>(kept, false).size(), 4u);
}

TEST_F(SceneSearchTest, KeptObjectsComeFromTheKeeperEachOnce) {
    EXPECT_TRUE(ComponentUtils::FindComponentsOfTypeInDontDestroyOnLoad<Marker>(true).empty());

    auto& keeperObject = kept.CreateObject("Keeper");
    auto& keeper = keeperObject.AddComponent<DontDestroyOnLoadManager>();
    ASSERT_TRUE(Singleton::Add("keeper", WeakRef<Component>(keeper)));
    keeper.Add(*MarkerOf(off));  // listed through a component
    keeper.Add(hidden);          // and below an object already listed

    EXPECT_EQ(ComponentUtils::FindComponentsOfTypeInDontDestroyOnLoad<Marker>(true),
              (std::vector<Marker*>{MarkerOf(off), MarkerOf(hidden)}));
    EXPECT_TRUE(ComponentUtils::FindComponentsOfTypeInDontDestroyOnLoad<Marker>(false).empty());

    auto loaded = LoadTwoScenes();
    auto inActive =
        ComponentUtils::FindComponentsOfTypeInActiveScene<Marker>(engine.Scenes(), false);
    EXPECT_EQ(inActive, (std::vector<Marker*>{MarkerOf(*loaded[0]->Find("Shared")), MarkerOf(off),
                                              MarkerOf(hidden)}));
    auto inAll = ComponentUtils::FindComponentsOfTypeInAllScenes<Marker>(engine.Scenes(), false);
    EXPECT_EQ(inAll, (std::vector<Marker*>{MarkerOf(*loaded[0]->Find("Shared")),
                                           MarkerOf(*loaded[1]->Find("Shared")), MarkerOf(off),
                                           MarkerOf(hidden)}));
}

TEST_F(SceneSearchTest, FindChildRecursiveIsBreadthFirstFromTheParentItself) {
    auto& parent = root.GetTransform();
    EXPECT_EQ(TransformUtils::FindChildRecursive(parent, "Root"), &parent);
    EXPECT_EQ(TransformUtils::FindChildRecursive(parent, "Target"), &shallow.GetTransform());
    EXPECT_EQ(TransformUtils::FindChildRecursive(off.GetTransform(), "Target"),
              &hidden.GetTransform());  // inactive objects count
    EXPECT_EQ(TransformUtils::FindChildRecursive(a.GetTransform(), "Off"), nullptr);
}

TEST_F(SceneSearchTest, TotalScaleMultipliesUpTheAncestors) {
    root.GetTransform().localScale = {2, 3, 5};
    a.GetTransform().localScale = {0.5f, -1, 7};
    deep.GetTransform().localScale = {4, 2, 9};
    EXPECT_EQ(TransformUtils::GetTotalScale(deep.GetTransform()), (Vector2{4, -6}));
}

}  // namespace
}  // namespace tollavex
