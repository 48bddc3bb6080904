// tollavex-demo: a short headless run of the engine and the storage layer, printing each step.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "DemoCard.h"
#include "core/data/SavedDataFile.h"
#include "core/loading/Loading.h"
#include "core/records/SavedData.h"
#include "core/singleton/DontDestroyOnLoadManager.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "motion/timers/Delayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/AppPaths.h"
#include "storage/JsonSaver.h"
#include "storage/ids/IdGenerator.h"
#include "storage/threading/MainThreadDispatcher.h"

namespace tollavex {
namespace {

// Counts frames, so a reload can show that the first copy kept its state.
class FrameCounter : public Component, public SingletonEntry::Listener {
  public:
    int frames = 0;
    bool told = false;
    void OnSingletonReady(bool isActiveSingleton) override {
        told = true;
        std::cout << "  FrameCounter told " << (isActiveSingleton ? "it won" : "it lost") << "\n";
    }

  protected:
    void Update() override { ++frames; }
};

template <typename T>
T& AddRegistered(Scene& scene, const std::string& name) {
    auto& object = scene.CreateObject(name);
    auto& component = object.AddComponent<T>();
    object.AddComponent<SingletonEntry>().entry = WeakRef<Component>(component);
    return component;
}

void BuildMainScene(Scene& scene) {
    AddRegistered<DontDestroyOnLoadManager>(scene, "DontDestroyOnLoadManager");
    AddRegistered<MainThreadDispatcher>(scene, "MainThreadDispatcher");
    AddRegistered<FrameCounter>(scene, "FrameCounter");
    auto& loading = AddRegistered<Loading>(scene, "Loading");
    auto& overlay = scene.CreateObject("Overlay", &loading.GetTransform());
    overlay.SetActive(false);
    loading.loadingObject = WeakRef<SceneObject>(overlay);
    loading.delayer = WeakRef<Delayer>(loading.GetSceneObject().AddComponent<Delayer>());
}

std::string MakeDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tollavex-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

int RunDemo(const std::string& cardPath) {
    Log::SetPrintLevel(LogLevel::Warning);
    const std::string dataFolder = MakeDataFolder();
    AppPaths::SetPersistentDataPath(dataFolder);
    std::cout << "Tollavex engine and storage demo\n";
    std::cout << "1. Data folder: " << dataFolder << "\n";

    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    engine.Scenes().RegisterScene(SceneName::MAIN, BuildMainScene);
    engine.Scenes().LoadScene(SceneName::MAIN);
    std::cout << "2. Loading " << SceneName::MAIN << " and running 3 frames\n";
    engine.RunFrames(3);
    auto* counter = Singleton::GetFirst<FrameCounter>();
    std::cout << "   registered: DontDestroyOnLoadManager "
              << (Singleton::GetFirst<DontDestroyOnLoadManager>() ? "yes" : "no")
              << ", MainThreadDispatcher "
              << (Singleton::GetFirst<MainThreadDispatcher>() ? "yes" : "no") << ", Loading "
              << (Singleton::GetFirst<Loading>() ? "yes" : "no") << "\n";

    std::cout << "3. Reloading " << SceneName::MAIN << " twice: fresh copies must lose\n";
    for (int i = 0; i < 2; ++i) {
        engine.Scenes().LoadScene(SceneName::MAIN);
        engine.RunFrames(3);
    }
    std::cout << "   FrameCounter copies registered: " << Singleton::GetAll<FrameCounter>().size()
              << ", first copy still counting: "
              << (Singleton::GetFirst<FrameCounter>() == counter ? "yes" : "no") << " ("
              << counter->frames << " frames)\n";

    std::cout << "4. Posting an action from a worker thread to the main-thread dispatcher\n";
    const auto mainThread = std::this_thread::get_id();
    bool ranOnMain = false;
    std::thread poster([&] {
        Singleton::GetFirst<MainThreadDispatcher>()->Add(
            [&] { ranOnMain = std::this_thread::get_id() == mainThread; });
    });
    poster.join();
    engine.Step();
    std::cout << "   ran on the main thread: " << (ranOnMain ? "yes" : "no") << "\n";

    std::cout << "5. Loading overlay: shown after 0.1 s of work, hidden after\n";
    auto* loading = Singleton::GetFirst<Loading>();
    loading->Show();
    engine.RunFrames(3);
    bool earlyVisible = loading->loadingObject->ActiveSelf();
    engine.RunFrames(5);
    bool lateVisible = loading->loadingObject->ActiveSelf();
    loading->Hide();
    std::cout << "   visible after 3 frames: " << (earlyVisible ? "yes" : "no")
              << ", after 8 frames: " << (lateVisible ? "yes" : "no")
              << ", after Hide: " << (loading->loadingObject->ActiveSelf() ? "yes" : "no") << "\n";

    std::cout << "6. Saving a collection with one card and reading it back\n";
    SavedData data = SavedData::CreateReset();
    CustomizedCard card;
    card.id = IdGenerator::GenerateUniqueId();
    card.name = "Océane Brízido";
    card.overall = "88";
    card.position = "CAM";
    data.customizedCards->push_back(card);
    const std::string path = dataFolder + "/savedData";
    auto save = JsonSaver::Save(data, path);
    engine.RunUntil([&] { return save.IsCompleted(); }, 600);
    save.Result();
    std::cout << "   wrote " << std::filesystem::file_size(path) << " bytes to " << path << "\n";
    auto load = SavedDataFile::Load(path);
    engine.RunUntil([&] { return load.IsCompleted(); }, 600);
    const auto& result = load.Result();
    bool same = result.data && *result.data == data;
    std::cout << "   read back " << result.data->customizedCards->size() << " card (id " << card.id
              << ", " << *(*result.data->customizedCards)[0].name
              << "), identical: " << (same ? "yes" : "no") << "\n";

    std::filesystem::remove_all(dataFolder);

    std::cout << "7. Drawing a card off screen\n";
    bool drawn = RenderDemoCard(engine, cardPath);
    if (drawn)
        std::cout << "   wrote " << std::filesystem::absolute(cardPath).string()
                  << " — open it to see the card\n";
    std::cout << "Done.\n";
    return same && ranOnMain && !earlyVisible && lateVisible && drawn ? 0 : 1;
}

}  // namespace
}  // namespace tollavex

int main(int argc, char** argv) {
    std::string cardPath = "tollavex-demo-card.png";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--card")
            cardPath = argv[i + 1];
    try {
        return tollavex::RunDemo(cardPath);
    } catch (const std::exception& e) {
        std::cerr << "tollavex-demo: " << e.what() << "\n";
        return 1;
    }
}
