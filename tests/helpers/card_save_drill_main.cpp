// The child program of the kill drill (tools/kill_drill.sh): the app, headless, doing what a
// fan does, so that what is killed is the real save path of a card with its photo and pictures.
//
// Usage: tollavex-card-save-drill save-loop <dataFolder>
//          Makes card after card in the editor, each with a photo, printing "saving <n>" just
//          before the tap on Save and "saved <n> <milliseconds>" once the cards list is back.
//        tollavex-card-save-drill check <dataFolder>
//          Counts what a killed save left in the data folder, starts the app on it, waits for
//          its start-up work and counts again; prints "before <counts>" and "after <counts>",
//          each "cards=N tornFiles=N recordsWithoutPictures=N picturesWithoutRecords=N
//          temporaryFiles=N".

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "cards/store/CardFilesSweep.h"
#include "cards/store/CardPicturesKeeper.h"
#include "collection/CardsSceneManager.h"
#include "core/data/DataController.h"
#include "core/data/SavedDataFile.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "helpers/DieWithParent.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/TemporaryFiles.h"
#include "platform/render/ImageInspector.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"
#include "scenes/AppRuntime.h"
#include "support/SceneSearch.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

// Frames a step may take before the run counts as stuck.
constexpr int MAX_FRAMES = 20000;

using test::FindInScene;

bool HomeShown(Engine& engine) {
    auto* cards = FindInScene<CardsSceneManager>(engine, SceneName::MAIN);
    return cards && cards->IsListReady() &&
           !engine.Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD);
}

std::shared_ptr<Sprite> Photo(int n) {
    auto texture = Texture::Create(360, 480, "drill-photo");
    texture->Fill(Color{0.2f + 0.1f * static_cast<float>(n % 7), 0.5f, 0.7f, 1});
    for (int y = 100; y < 380; ++y)
        for (int x = 80; x < 280; ++x)
            texture->SetPixel(x, y, Color{0.9f, 0.75f, 0.6f, 1});
    return Sprite::Create(std::move(texture));
}

class DrillApp {
  public:
    explicit DrillApp(const std::string& dataFolder) {
        AppPaths::SetPersistentDataPath(dataFolder);
        // The drill's own preferences: nothing of the person running it is touched.
        PreferenceStore::Default().SetFilePath(dataFolder + "/preferences.json");
        AudioDevice::ConfigureDefault({.silent = true});
        runtime.emplace(
            AppRuntime::Options{.fixedDeltaTime = 1.0 / 60.0, .gameServices = std::nullopt});
        // The window layer takes SIGTERM for a quit this loop never asks about.
        std::signal(SIGTERM, SIG_DFL);
        Engine().Scenes().LoadScene(SceneName::MAIN);
    }
    tollavex::Engine& Engine() { return runtime->GetEngine(); }
    bool RunUntil(const std::function<bool()>& done) { return Engine().RunUntil(done, MAX_FRAMES); }

  private:
    std::optional<AppRuntime> runtime;
};

int SaveLoop(const std::string& dataFolder) {
    DrillApp app(dataFolder);
    Engine& engine = app.Engine();
    if (!app.RunUntil([&] { return HomeShown(engine); }))
        return 3;
    for (int n = 1;; ++n) {
        AddEditCardSceneManager::tempCustomizedCardId = 0;
        AddEditCardSceneManager::draftTeamId = 0;
        engine.Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
        AddEditCardSceneManager* editor = nullptr;
        if (!app.RunUntil([&] {
                editor = FindInScene<AddEditCardSceneManager>(engine, SceneName::ADD_EDIT_CARD);
                return editor && editor->IsInitialized() && editor->GetCardCustomizer() &&
                       !editor->GetCardCustomizer()->IsSwitchingLayout();
            }))
            return 3;
        KELCardCustomizer& card = *editor->GetCardCustomizer();
        for (const auto& label : card.nameText.element1)
            if (TextLabel* text = label.Get())
                text->text = "Drill Card " + std::to_string(n);
        CustomizedCardUtils::SetPlayerImage(card, Photo(n), "drill-photo");

        std::printf("saving %d\n", n);
        std::fflush(stdout);
        const auto started = std::chrono::steady_clock::now();
        editor->OnSaveButtonClicked();
        if (!app.RunUntil([&] { return HomeShown(engine); }))
            return 3;
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        std::printf("saved %d %lld\n", n, static_cast<long long>(took.count()));
        std::fflush(stdout);
    }
}

std::string Count(const std::string& dataFolder) {
    size_t torn = 0;
    std::set<int64_t> recorded;
    const std::string savedData = dataFolder + "/savedData";
    if (fs::exists(savedData)) {
        const SavedDataReadResult read = SavedDataFile::ReadNow(savedData);
        if (read.state != SavedDataFileState::Loaded || !read.changes.empty())
            ++torn;
        if (read.data && read.data->customizedCards)
            for (const CustomizedCard& card : *read.data->customizedCards)
                recorded.insert(card.id);
    }
    size_t withoutRecord = 0;
    for (const char* folder : {CustomizedCardUtils::CUSTOMIZED_CARDS_FOLDER,
                               CustomizedCardUtils::PLAYER_IMAGES_FOLDER}) {
        std::error_code error;
        for (fs::directory_iterator it(dataFolder + "/" + folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            int64_t id = 0;
            if (!CardIdOfPicture(
                    name, folder == std::string(CustomizedCardUtils::PLAYER_IMAGES_FOLDER), id))
                continue;
            // A whole picture has every chunk up to its end; a torn one does not.
            const std::optional<std::string> bytes = AtomicFile::ReadIfExists(it->path().string());
            if (!bytes || !InspectImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()),
                                                  bytes->size())))
                ++torn;
            if (!recorded.contains(id))
                ++withoutRecord;
        }
    }
    size_t withoutPictures = 0;
    for (const int64_t id : recorded)
        if (!fs::exists(CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1)) ||
            !fs::exists(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1)))
            ++withoutPictures;
    size_t temporaries = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(dataFolder, error), end; !error && it != end;
         it.increment(error))
        temporaries += TemporaryFiles::IsTemporaryName(it->path().filename().string());
    return "cards=" + std::to_string(recorded.size()) + " tornFiles=" + std::to_string(torn) +
           " recordsWithoutPictures=" + std::to_string(withoutPictures) +
           " picturesWithoutRecords=" + std::to_string(withoutRecord) +
           " temporaryFiles=" + std::to_string(temporaries);
}

int Check(const std::string& dataFolder) {
    AppPaths::SetPersistentDataPath(dataFolder);
    const std::string before = Count(dataFolder);
    std::string after;
    {
        DrillApp app(dataFolder);
        CardPicturesKeeper* keeper = nullptr;
        if (!app.RunUntil([&] {
                keeper = Singleton::GetFirst<CardPicturesKeeper>();
                return keeper && keeper->IsDone() && HomeShown(app.Engine());
            }))
            return 3;
        app.Engine().DrainPendingWork();
        after = Count(dataFolder);
    }
    std::printf("before %s\nafter %s\n", before.c_str(), after.c_str());
    return 0;
}

}  // namespace
}  // namespace tollavex

int main(int argc, char** argv) {
    if (!tollavex::test::DieWithParent())
        return 1;
    if (argc != 3 || (std::string(argv[1]) != "save-loop" && std::string(argv[1]) != "check")) {
        std::fprintf(stderr, "usage: %s save-loop|check <dataFolder>\n", argv[0]);
        return 2;
    }
    tollavex::Log::SetPrintLevel(tollavex::LogLevel::Error);
    return std::string(argv[1]) == "save-loop" ? tollavex::SaveLoop(argv[2])
                                               : tollavex::Check(argv[2]);
}
