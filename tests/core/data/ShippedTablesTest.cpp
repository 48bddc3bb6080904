// The shipped reference world, loaded as the app loads it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "app/admin/AdminProcess.h"
#include "core/data/DataController.h"
#include "core/data/ReferenceTableFixtures.h"
#include "core/data/ReferenceTables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"

namespace tollavex {
namespace {

std::set<std::string, std::less<>> FlagCountryNames() {
    std::ifstream file(TOLLAVEX_ASSETS_DIR "/../tools/world/flag_countries.txt");
    std::set<std::string, std::less<>> names;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            names.insert(line);
    return names;
}

TEST(DataControllerShippedTables, ShippedWorldHasItsScaleFlagsPoolsAndUniqueIds) {
    const ReferenceTables tables = ReferenceTables::Load(TOLLAVEX_ASSETS_DIR);
    ASSERT_EQ(tables.errors, std::vector<std::string>{});

    test::TempFolder dataFolder;
    const std::string previousDataPath = AppPaths::PersistentDataPath();
    AppPaths::SetPersistentDataPath(dataFolder.Path().string());
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    DataController* controller = nullptr;
    {
        Engine::ActivationScope scope(engine);
        controller = &engine.Scenes()
                          .GetKeptScene()
                          .CreateObject("DataController")
                          .AddComponent<DataController>();
        tables.SetOn(*controller);
    }
    controller->Init();
    const bool loaded =
        reference_fixtures::StepUntil(engine, [&] { return controller->IsInitialized(); });
    AppPaths::SetPersistentDataPath(previousDataPath);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(controller->SkippedRows(), std::vector<SkippedRow>{});

    const std::set<std::string, std::less<>> flags = FlagCountryNames();
    ASSERT_FALSE(flags.empty());
    std::map<VornVersion, std::pair<int, int>> perEdition;  // men, women
    std::set<std::string> missingFlags;
    std::set<std::pair<VornVersion, std::string>> ids;
    std::set<std::pair<VornVersion, std::string>> duplicateIds;
    for (const VornPlayer& player : controller->VornPlayers()) {
        ++(player.isMale ? perEdition[player.vornVersion].first
                         : perEdition[player.vornVersion].second);
        if (!flags.count(player.nationality))
            missingFlags.emplace(player.nationality);
        if (!ids.emplace(player.vornVersion, player.id).second)
            duplicateIds.emplace(player.vornVersion, player.id);
    }
    EXPECT_EQ(missingFlags, std::set<std::string>{}) << "nationalities without a flag";
    EXPECT_EQ(duplicateIds.size(), 0u) << "ids repeated within an edition";

    ASSERT_EQ(perEdition.size(), 3u);
    for (const auto& [edition, counts] : perEdition) {
        EXPECT_GE(counts.first, 17'000) << edition;
        EXPECT_LE(counts.first, 19'000) << edition;
        EXPECT_GE(counts.second, 1'200) << edition;
        EXPECT_LE(counts.second, 1'800) << edition;
    }
    EXPECT_FALSE(controller->VornEFIGSPlayers().empty());
    EXPECT_FALSE(controller->VornTopRatedPlayers().empty());
    EXPECT_GT(controller->VornMaleTeams().size(), controller->VornFemaleTeams().size());
    EXPECT_FALSE(controller->VornFemaleTeams().empty());
    EXPECT_FALSE(controller->VornFemaleCoaches().empty());
}

}  // namespace
}  // namespace tollavex
