#include "core/singleton/SingletonEntry.h"

#include <gtest/gtest.h>

#include <vector>

#include "SingletonTestComponents.h"
#include "platform/engine/Log.h"

namespace tollavex {
namespace {

using namespace singleton_fixtures;
using Heard = std::vector<bool>;

class SingletonEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        engine.Scenes().RegisterScene("Test", [](Scene&) {});
        engine.Scenes().LoadScene("Test");
        engine.Step();
        scene = engine.Scenes().GetActiveScene();
    }
    void TearDown() override { Singleton::Clear(); }

    bool InScene(const std::string& name) const { return scene->Find(name) != nullptr; }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene* scene = nullptr;
};

TEST_F(SingletonEntryTest, EmptyKeyRegistersUnderTheTypeNameAndTellsTheWinnerAtOnce) {
    Heard heard;
    auto& listener = CreateSingleton<ReadyListener>(*scene, "Listener", "", &heard);
    SingletonEntry& entry = EntryOf(listener);

    EXPECT_EQ(entry.key, "ReadyListener");
    EXPECT_TRUE(entry.IsActiveSingleton());
    EXPECT_EQ(Singleton::Get<ReadyListener>("ReadyListener"), &listener);
    EXPECT_EQ(heard, Heard{true});

    engine.RunFrames(3);
    EXPECT_EQ(heard, Heard{true});
}

TEST_F(SingletonEntryTest, SecondOfATypeWithoutKeyLosesAndTakesItsObjectDown) {
    Heard winnerHeard, loserHeard;
    auto& winner = CreateSingleton<ReadyListener>(*scene, "Winner", "", &winnerHeard);
    auto& loser = CreateSingleton<ReadyListener>(*scene, "Loser", "", &loserHeard);

    EXPECT_FALSE(EntryOf(loser).IsActiveSingleton());
    EXPECT_EQ(loserHeard, Heard{false});
    EXPECT_TRUE(loser.GetSceneObject().IsDestroyRequested());
    EXPECT_TRUE(InScene("Loser"));

    engine.RunFrames(2);
    EXPECT_FALSE(InScene("Loser"));
    EXPECT_EQ(loserHeard, Heard{false});
    EXPECT_EQ(winnerHeard, Heard{true});
    EXPECT_TRUE(EntryOf(winner).IsActiveSingleton());
    EXPECT_EQ(Singleton::Get<ReadyListener>("ReadyListener"), &winner);
}

TEST_F(SingletonEntryTest, DifferentKeysForOneTypeBothWin) {
    Heard heard;
    auto& first = CreateSingleton<ReadyListener>(*scene, "First", "first", &heard);
    auto& second = CreateSingleton<ReadyListener>(*scene, "Second", "second", &heard);

    EXPECT_EQ(heard, (Heard{true, true}));
    EXPECT_EQ(Singleton::GetFirst<ReadyListener>(), &first);
    EXPECT_EQ(Singleton::GetAll<ReadyListener>(), (std::vector<ReadyListener*>{&first, &second}));
    EXPECT_EQ(Singleton::Get<ReadyListener>("second"), &second);
    engine.Step();
    EXPECT_TRUE(InScene("First"));
    EXPECT_TRUE(InScene("Second"));
}

TEST_F(SingletonEntryTest, EntryWithoutComponentDoesNothing) {
    LogCapture capture;
    SceneObject& object = scene->CreateObject("Empty");
    auto& entry = object.AddComponent<SingletonEntry>();

    engine.RunFrames(2);
    EXPECT_TRUE(InScene("Empty"));
    EXPECT_TRUE(entry.key.empty());
    EXPECT_FALSE(entry.IsActiveSingleton());
    EXPECT_TRUE(Singleton::GetAll<Component>().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has no component"));
}

TEST_F(SingletonEntryTest, DisabledListenerIsToldOnlyOnceEnabled) {
    Heard heard;
    ReadyListener* listener = nullptr;
    {
        Engine::ActivationScope scope(engine);
        listener = &CreateSingleton<ReadyListener>(*scene, "Listener", "", &heard);
        listener->SetEnabled(false);
    }
    engine.RunFrames(10);
    EXPECT_TRUE(heard.empty());

    listener->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(heard, Heard{true});
    engine.RunFrames(5);
    EXPECT_EQ(heard, Heard{true});
}

TEST_F(SingletonEntryTest, ListenerAddedAfterItsEntryIsToldInTheNextFrame) {
    Heard heard;
    {
        Engine::ActivationScope scope(engine);
        SceneObject& object = scene->CreateObject("Listener");
        auto& entry = object.AddComponent<SingletonEntry>();
        entry.entry = object.AddComponent<ReadyListener>(&heard);
    }
    EXPECT_TRUE(heard.empty());
    engine.Step();
    EXPECT_EQ(heard, Heard{true});
}

TEST_F(SingletonEntryTest, DisabledLosingListenerIsToldFalseAsItsObjectGoes) {
    Heard winnerHeard, loserHeard;
    CreateSingleton<ReadyListener>(*scene, "Winner", "", &winnerHeard);
    {
        Engine::ActivationScope scope(engine);
        CreateSingleton<ReadyListener>(*scene, "Loser", "", &loserHeard).SetEnabled(false);
    }
    EXPECT_TRUE(loserHeard.empty());

    engine.RunFrames(3);
    EXPECT_FALSE(InScene("Loser"));
    EXPECT_EQ(loserHeard, Heard{false});
    EXPECT_EQ(winnerHeard, Heard{true});
}

TEST_F(SingletonEntryTest, ListenerDestroyedWhileWaitingIsStillTold) {
    Heard heard;
    ReadyListener* listener = nullptr;
    {
        Engine::ActivationScope scope(engine);
        listener = &CreateSingleton<ReadyListener>(*scene, "Listener", "", &heard);
        listener->SetEnabled(false);
    }
    engine.Step();
    engine.Destroy(*listener);
    engine.RunFrames(2);
    EXPECT_EQ(heard, Heard{true});
}

TEST_F(SingletonEntryTest, WaitSurvivesTheObjectBeingDeactivated) {
    Heard heard;
    ReadyListener* listener = nullptr;
    {
        Engine::ActivationScope scope(engine);
        listener = &CreateSingleton<ReadyListener>(*scene, "Listener", "", &heard);
        listener->SetEnabled(false);
    }
    engine.Step();
    SceneObject& object = listener->GetSceneObject();
    object.SetActive(false);  // stops the entry's routines
    listener->SetEnabled(true);
    engine.RunFrames(2);
    EXPECT_TRUE(heard.empty());

    object.SetActive(true);
    engine.Step();
    EXPECT_EQ(heard, Heard{true});
}

TEST_F(SingletonEntryTest, RemoveSingletonFreesTheKeyAtOnceAndWaitsForTheKeeper) {
    Heard heard;
    auto& listener = CreateSingleton<ReadyListener>(*scene, "Listener", "", &heard);
    SingletonEntry& entry = EntryOf(listener);

    entry.RemoveSingleton();
    EXPECT_EQ(Singleton::Get<ReadyListener>("ReadyListener"), nullptr);
    EXPECT_FALSE(entry.IsActiveSingleton());
    engine.RunFrames(3);
    EXPECT_NE(listener.GetSceneObject().GetComponent<SingletonEntry>(), nullptr);

    auto& keeper = CreateKeeper(*scene);
    engine.RunFrames(2);
    EXPECT_EQ(listener.GetSceneObject().GetComponent<SingletonEntry>(), nullptr);
    EXPECT_EQ(keeper.Objects().size(), 1u);  // only the keeper's own entry
    // A removed singleton is no longer kept, and its key is free for a newcomer.
    EXPECT_EQ(&listener.GetSceneObject().GetScene(), scene);
    Heard newcomerHeard;
    CreateSingleton<ReadyListener>(*scene, "Newcomer", "", &newcomerHeard);
    EXPECT_EQ(newcomerHeard, Heard{true});
}

TEST_F(SingletonEntryTest, LoserRemovingItselfLeavesTheWinnerRegistered) {
    Heard heard;
    auto& winner = CreateSingleton<ReadyListener>(*scene, "Winner", "", &heard);
    auto& loser = CreateSingleton<ReadyListener>(*scene, "Loser", "", &heard);

    EntryOf(loser).RemoveSingleton();
    EXPECT_EQ(Singleton::Get<ReadyListener>("ReadyListener"), &winner);
    EXPECT_TRUE(EntryOf(winner).IsActiveSingleton());
}

TEST_F(SingletonEntryTest, SecondEntryOnOneObjectIsRefused) {
    LogCapture capture;
    Heard heard;
    SceneObject* object = nullptr;
    {
        Engine::ActivationScope scope(engine);
        object = &scene->CreateObject("Twice");
        auto& listener = object->AddComponent<ReadyListener>(&heard);
        auto& first = object->AddComponent<SingletonEntry>();
        first.key = "first";
        first.entry = listener;
        auto& second = object->AddComponent<SingletonEntry>();
        second.key = "first";  // would lose and take the object down
        second.entry = listener;
    }
    engine.RunFrames(2);
    EXPECT_TRUE(InScene("Twice"));
    EXPECT_EQ(object->GetComponents<SingletonEntry>().size(), 1u);
    EXPECT_EQ(heard, Heard{true});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already has a SingletonEntry"));
}

}  // namespace
}  // namespace tollavex
