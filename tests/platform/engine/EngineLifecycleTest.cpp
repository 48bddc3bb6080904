#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {
namespace {

// Records every lifecycle moment into a shared journal.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal(journal), tag(std::move(tag)) {}
    int value = 0;
    int valueSeenAtAwake = -1;

  protected:
    void Awake() override {
        valueSeenAtAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) { journal.push_back(tag + ":" + what); }
    std::vector<std::string>& journal;
    std::string tag;
};

class EngineLifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& Kept() { return engine.Scenes().GetKeptScene(); }
};

TEST_F(EngineLifecycleTest, MomentsRunInOrderAcrossFrames) {
    auto& object = Kept().CreateObject("A");
    object.AddComponent<Recorder>(journal, "a");
    engine.Step();
    engine.Step();
    Destroy(object);
    EXPECT_EQ(journal.back(), "a:LateUpdate");  // destruction waits for the frame's point
    engine.Step();
    std::vector<std::string> expected{"a:Awake",      "a:OnEnable",  "a:Start",      "a:Update",
                                      "a:LateUpdate", "a:Update",    "a:LateUpdate", "a:Update",
                                      "a:LateUpdate", "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineLifecycleTest, BuildersSetFieldsBeforeAwake) {
    engine.Scenes().RegisterScene("S", [&](Scene& scene) {
        auto& r = scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
        r.value = 7;
    });
    engine.Scenes().LoadScene("S");
    engine.Step();
    auto* r = engine.Scenes().GetActiveScene()->Find("A")->GetComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->valueSeenAtAwake, 7);
}

TEST_F(EngineLifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    auto& parent = Kept().CreateObject("Parent");
    parent.SetActive(false);
    auto& child = Kept().CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(journal, "c");
    engine.Step();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c:OnDisable");
}

TEST_F(EngineLifecycleTest, RefsReadNoneOnlyAfterTheDestructionPoint) {
    auto& parent = Kept().CreateObject("Parent");
    auto& child = Kept().CreateObject("Child", &parent.GetTransform());
    WeakRef<SceneObject> parentRef(parent);
    WeakRef<Recorder> childComponent(child.AddComponent<Recorder>(journal, "c"));
    Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childComponent);
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent);  // children go with their parent
    EXPECT_EQ(journal.back(), "c:OnDestroy");
}

TEST_F(EngineLifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto& object = Kept().CreateObject("A");
    auto& first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    Destroy(first);
    engine.Step();
    ASSERT_EQ(object.GetComponents<Recorder>().size(), 1u);
}

TEST_F(EngineLifecycleTest, SceneLoadsReplaceAddAndUnload) {
    auto& scenes = engine.Scenes();
    scenes.RegisterScene(
        "Main", [&](Scene& s) { s.CreateObject("M").AddComponent<Recorder>(journal, "m"); });
    scenes.RegisterScene(
        "Extra", [&](Scene& s) { s.CreateObject("E").AddComponent<Recorder>(journal, "e"); });
    auto& kept = Kept().CreateObject("Kept");
    kept.AddComponent<Recorder>(journal, "k");

    scenes.LoadScene("Main");
    engine.Step();
    scenes.LoadSceneAdditive("Extra");
    scenes.LoadSceneAdditive("Extra");
    engine.Step();
    ASSERT_EQ(scenes.GetLoadedScenes().size(), 3u);
    EXPECT_EQ(scenes.GetActiveScene()->GetName(), "Main");

    scenes.UnloadScene(*scenes.GetLoadedScenes()[1]);
    engine.Step();
    ASSERT_EQ(scenes.GetLoadedScenes().size(), 2u);
    EXPECT_EQ(scenes.GetLoadedScenes()[1]->GetName(), "Extra");

    journal.clear();
    scenes.LoadScene("Main");
    engine.Step();
    ASSERT_EQ(scenes.GetLoadedScenes().size(), 1u);
    EXPECT_NE(Kept().Find("Kept"), nullptr);
    auto count = [&](const std::string& entry) {
        return std::count(journal.begin(), journal.end(), entry);
    };
    EXPECT_EQ(count("m:OnDestroy"), 1);
    EXPECT_EQ(count("e:OnDestroy"), 1);
    EXPECT_EQ(count("m:Awake"), 1);
    EXPECT_EQ(count("k:OnDestroy"), 0);
}

TEST_F(EngineLifecycleTest, KeepingAChildKeepsItsRoot) {
    engine.Scenes().RegisterScene("Main", [](Scene& s) {
        auto& root = s.CreateObject("Root");
        s.CreateObject("Child", &root.GetTransform());
    });
    engine.Scenes().LoadScene("Main");
    engine.Step();
    auto* child = engine.Scenes().GetActiveScene()->Find("Root/Child");
    ASSERT_NE(child, nullptr);
    engine.Scenes().KeepAcrossLoads(*child);
    engine.Scenes().LoadScene("Main");
    engine.Step();
    EXPECT_NE(Kept().Find("Root/Child"), nullptr);
    EXPECT_NE(engine.Scenes().GetActiveScene()->Find("Root/Child"), nullptr);
}

TEST_F(EngineLifecycleTest, TransformsComposeWithParents) {
    auto& parent = Kept().CreateObject("P");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localScale = {2, 2, 2};
    parent.GetTransform().localRotation = Quaternion::Euler(0, 0, 90);
    auto& child = Kept().CreateObject("C", &parent.GetTransform());
    child.GetTransform().localPosition = {1, 0, 0};
    Vector3 world = child.GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);

    child.GetTransform().SetParent(nullptr, true);
    Vector3 after = child.GetTransform().GetPosition();
    EXPECT_NEAR(after.x, 10, 1e-5);
    EXPECT_NEAR(after.y, 2, 1e-5);
    EXPECT_NEAR(child.GetTransform().localScale.x, 2, 1e-5);
    EXPECT_FALSE(parent.GetTransform().SetParent(&parent.GetTransform()));
}

}  // namespace
}  // namespace tollavex
