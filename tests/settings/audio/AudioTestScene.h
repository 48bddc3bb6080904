#pragma once

#include <memory>
#include <string>

#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "motion/timers/Delayer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/PreferenceStore.h"
#include "settings/audio/AudioManager.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex::audio_test {

// A quarter second per frame adds up exactly in float.
constexpr double kFrame = 0.25;

// The audio manager as the main scene sets it up: three players on child objects, a delayer,
// registered in the singleton registry, its volumes in a store of the test's own.
class AudioSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { Singleton::Clear(); }
    void TearDown() override { Singleton::Clear(); }

    AudioManager& CreateAudioManager(float mixTimeS = 1) {
        Scene& scene = engine.Scenes().GetKeptScene();
        Engine::ActivationScope scope(engine);
        SceneObject& object = scene.CreateObject("AudioManager");
        auto& manager = object.AddComponent<AudioManager>();
        auto addPlayer = [&](const std::string& name) {
            return WeakRef<SoundPlayer>(
                scene.CreateObject(name, &object.GetTransform()).AddComponent<SoundPlayer>());
        };
        manager.audioSource1 = addPlayer("Music1");
        manager.audioSource2 = addPlayer("Music2");
        manager.sfxSource = addPlayer("Effects");
        manager.delayer = object.AddComponent<Delayer>();
        manager.mixTimeS = mixTimeS;
        manager.preferences = &preferences;
        auto& entry = object.AddComponent<SingletonEntry>();
        entry.entry = manager;
        return manager;
    }

    storage_test::TemporaryFolder folder;
    std::string preferencesPath = folder / "preferences.json";
    PreferenceStore preferences{preferencesPath};
    Engine engine{EngineOptions{.fixedDeltaTime = kFrame}};
};

}  // namespace tollavex::audio_test
