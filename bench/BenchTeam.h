#pragma once

// The app headless with a saved team of eleven cards whose pictures the card renderer drew
// (with a photo), for the team editor's benchmarks. Frames can be paced at 60 a second, as a
// phone shows them, so frame waits cost what a fan waits for them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardPictureMaker.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AppPaths.h"
#include "scenes/AppRuntime.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/editor/AddEditTeamSceneManager.h"

namespace tollavex::bench {

namespace fs = std::filesystem;

constexpr const char* BENCH_PORTRAIT = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
constexpr auto PHONE_FRAME = std::chrono::microseconds(16667);

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

class TeamBench {
  public:
    static constexpr int64_t TEAM_ID = 4711;

    explicit TeamBench(const std::string& name)
        : data(fs::temp_directory_path() / ("tollavex-bench-" + name)) {
        fs::remove_all(data);
        AppPaths::SetPersistentDataPath(data.string());
        Log::SetPrintLevel(LogLevel::Error);
        AudioDevice::ConfigureDefault({.silent = true});
        app = std::make_unique<AppRuntime>(AppRuntime::Options{.fixedDeltaTime = 1.0 / 60.0});
    }
    ~TeamBench() {
        app.reset();
        fs::remove_all(data);
    }

    Engine& GetEngine() { return app->GetEngine(); }

    // Eleven cards drawn by the card renderer and a team of them on the 4-3-3, saved.
    bool Prepare() {
        Engine& engine = GetEngine();
        std::vector<CustomizedCard> cards = DrawCards(engine);
        engine.Scenes().LoadScene(SceneName::MAIN);
        if (!engine.RunUntil(
                [] {
                    auto* controller = Singleton::GetFirst<DataController>();
                    return controller && controller->IsInitialized();
                },
                6000))
            return false;
        SavedData& saved = Singleton::GetFirst<DataController>()->SavedData();
        saved.customizedCards = cards;
        CustomizedTeam team;
        team.id = TEAM_ID;
        team.name = "Bench XI";
        team.tacticId = 1002;
        for (size_t i = 0; i < cards.size(); ++i)
            team.SetCustomizedCardId(i, cards[i].id);
        saved.customizedTeams = std::vector<CustomizedTeam>{team};
        // The pitches are drawn once per run, at start-up; the figures are for a warm app.
        BackgroundPool::Instance().WaitIdle();
        return true;
    }

    // Steps until `done` holds: paced at 60 frames a second, or as fast as the frames go.
    bool Run(const std::function<bool()>& done, bool paced, int maxFrames = 6000) {
        Engine& engine = GetEngine();
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            const auto frameStart = std::chrono::steady_clock::now();
            engine.Step();
            if (paced)
                std::this_thread::sleep_until(frameStart + PHONE_FRAME);
        }
        return done();
    }

    AddEditTeamSceneManager* Editor() {
        Scene* scene = GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_TEAM);
        if (!scene)
            return nullptr;
        const auto found =
            ComponentUtils::FindComponentsOfTypeInScene<AddEditTeamSceneManager>(*scene, true);
        return found.empty() ? nullptr : found.front();
    }

    // The editor on the saved team, with every holder showing its picture.
    static bool EveryHolderShows(AddEditTeamSceneManager* editor) {
        if (!editor || !editor->IsInitialized())
            return false;
        for (const auto& weak : editor->tacticsManager->tacticCards) {
            const TacticCard* holder = weak.Get();
            const SpriteRenderer* shown =
                holder ? (holder->ShowsBig() ? holder->bigCardRenderer.Get()
                                             : holder->smallCardRenderer.Get())
                       : nullptr;
            if (!shown || holder->IsLoadingPictures() || !shown->sprite)
                return false;
        }
        return true;
    }

    bool OpenTeam(bool paced) {
        AddEditTeamSceneManager::tempCustomizedTeamId = TEAM_ID;
        GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_TEAM);
        return Run([this] { return EveryHolderShows(Editor()); }, paced);
    }

    // The home screens again, settled (their lists filled), so the next open starts from rest.
    bool BackToMain() {
        GetEngine().Scenes().LoadScene(SceneName::MAIN);
        if (!Run([this] { return Editor() == nullptr; }, false))
            return false;
        GetEngine().RunFrames(30);
        BackgroundPool::Instance().WaitIdle();
        return true;
    }

  private:
    std::vector<CustomizedCard> DrawCards(Engine& engine) {
        ObjectTemplate cardTemplate;
        for (const auto& design : CardDesignCatalog::LoadDesigns())
            if (design.id == 2206)
                cardTemplate = CardTemplateBuilder::MakeTemplate(design);
        CardPictureMaker::Options options;
        if (fs::exists(BENCH_PORTRAIT))
            options.playerPicturePath = BENCH_PORTRAIT;
        CardPictureMaker maker(engine, engine.Scenes().GetKeptScene());
        const char* positions[] = {"GK",  "LB", "CB", "CB", "RB", "CM",
                                   "CDM", "CM", "LW", "ST", "RW"};
        std::vector<CustomizedCard> cards;
        for (int i = 0; i < 11; ++i) {
            CustomizedCard card;
            card.id = 9100 + i;
            card.cardId = 2206;
            card.name = "Bench Player " + std::to_string(i + 1);
            card.position = positions[i];
            card.overall = std::to_string(75 + i);
            maker.Write(cardTemplate, card, options,
                        {CustomizedCardUtils::GetCustomizedCardBigPNGPath(card.id, -1),
                         CustomizedCardUtils::GetCustomizedCardSmallPNGPath(card.id, -1)});
            cards.push_back(card);
        }
        return cards;
    }

    fs::path data;
    std::unique_ptr<AppRuntime> app;
};

}  // namespace tollavex::bench
