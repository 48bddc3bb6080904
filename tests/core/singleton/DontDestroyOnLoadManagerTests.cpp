#include "core/singleton/DontDestroyOnLoadManager.h"

#include <gtest/gtest.h>

#include "SingletonTestComponents.h"

namespace tollavex {
namespace {

using namespace singleton_fixtures;

class DontDestroyOnLoadManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        engine.Scenes().RegisterScene("First", [](Scene&) {});
        engine.Scenes().RegisterScene("Second", [](Scene&) {});
        engine.Scenes().LoadScene("First");
        engine.Step();
        scene = engine.Scenes().GetActiveScene();
        manager = &scene->CreateObject("Keeper").AddComponent<DontDestroyOnLoadManager>();
    }
    void TearDown() override { Singleton::Clear(); }

    void LoadSecondScene() {
        engine.Scenes().LoadScene("Second");
        engine.Step();
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene* scene = nullptr;
    DontDestroyOnLoadManager* manager = nullptr;
};

TEST_F(DontDestroyOnLoadManagerTest, AddKeepsTheCarryingObjectsAcrossLoads) {
    SceneObject& root = scene->CreateObject("Root");
    SceneObject& child = scene->CreateObject("Child", &root.GetTransform());
    WeakRef<Component> component = child.AddComponent<PlainComponent>();
    WeakRef<SceneObject> loose = scene->CreateObject("Loose");
    WeakRef<SceneObject> left = scene->CreateObject("Left");

    manager->Add(*component);
    manager->Add(*loose);
    manager->Add(*loose);
    ASSERT_EQ(manager->Objects().size(), 2u);
    EXPECT_EQ(std::get<WeakRef<Component>>(manager->Objects()[0]), component);
    EXPECT_EQ(std::get<WeakRef<SceneObject>>(manager->Objects()[1]), loose);

    LoadSecondScene();
    ASSERT_FALSE(component.IsNone());
    EXPECT_EQ(&component->GetSceneObject().GetScene(), &engine.Scenes().GetKeptScene());
    EXPECT_NE(engine.Scenes().GetKeptScene().Find("Root/Child"), nullptr);
    EXPECT_FALSE(loose.IsNone());
    EXPECT_TRUE(left.IsNone());
}

TEST_F(DontDestroyOnLoadManagerTest, RemoveDestroysAndForgetsOnlyThatObject) {
    WeakRef<SceneObject> removed = scene->CreateObject("Removed");
    WeakRef<Component> stays = scene->CreateObject("Stays").AddComponent<PlainComponent>();
    manager->Add(*removed);
    manager->Add(*stays);

    manager->Remove(*removed);
    ASSERT_EQ(manager->Objects().size(), 1u);
    EXPECT_EQ(std::get<WeakRef<Component>>(manager->Objects()[0]), stays);
    EXPECT_FALSE(removed.IsNone());  // until the destruction point

    engine.Step();
    EXPECT_TRUE(removed.IsNone());
    EXPECT_FALSE(stays.IsNone());
}

TEST_F(DontDestroyOnLoadManagerTest, ClearDestroysEveryObjectAndEmptiesTheList) {
    WeakRef<SceneObject> a = scene->CreateObject("A");
    SceneObject& carrier = scene->CreateObject("B");
    WeakRef<Component> b = carrier.AddComponent<PlainComponent>();
    WeakRef<SceneObject> c = scene->CreateObject("C");
    manager->Add(*a);
    manager->Add(*b);
    manager->Add(*c);

    manager->Clear();
    EXPECT_TRUE(manager->Objects().empty());
    engine.Step();
    EXPECT_TRUE(a.IsNone());
    EXPECT_TRUE(b.IsNone());
    EXPECT_TRUE(c.IsNone());
    // A kept component goes alone; the object that carried it stays.
    EXPECT_NE(engine.Scenes().GetKeptScene().Find("B"), nullptr);
}

}  // namespace
}  // namespace tollavex
