// Start-up cost of the shipped catalogues: the chemistry styles with their icons drawn, one
// icon alone, and the formations read and laid out as scene objects.
#include <benchmark/benchmark.h>

#include "cards/catalog/ChemistryStyleCatalog.h"
#include "cards/catalog/ChemistryStyleIcon.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Texture.h"
#include "teams/formations/FormationBoardBuilder.h"
#include "teams/formations/FormationCatalog.h"

namespace tollavex {
namespace {

void BM_LoadChemistryStyles(benchmark::State& state) {
    size_t styles = 0;
    for (auto _ : state) {
        const ChemistryStyleCatalog catalog = ChemistryStyleCatalog::LoadShipped();
        styles = catalog.kelChemestryStyles.kelChemestryStyles.size();
        benchmark::DoNotOptimize(styles);
    }
    state.counters["styles"] = static_cast<double>(styles);
}
BENCHMARK(BM_LoadChemistryStyles)->Unit(benchmark::kMillisecond);

void BM_DrawChemistryStyleIcon(benchmark::State& state) {
    const Color badge = Color::FromBytes(47, 125, 225);
    for (auto _ : state) {
        auto icon = ChemistryStyleIcon::Draw("gloves", badge, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(icon->GetData());
    }
}
BENCHMARK(BM_DrawChemistryStyleIcon)->Arg(128)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_BuildFormationBoard(benchmark::State& state) {
    const FormationCatalog catalog = FormationCatalog::LoadShipped();
    Engine engine;
    for (auto _ : state) {
        SceneObject& board = FormationBoardBuilder::Build(catalog, engine.Scenes().GetKeptScene());
        state.PauseTiming();
        engine.Destroy(board);
        engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildFormationBoard)->Unit(benchmark::kMicrosecond);

void BM_LoadFormations(benchmark::State& state) {
    for (auto _ : state) {
        const FormationCatalog catalog = FormationCatalog::LoadShipped();
        benchmark::DoNotOptimize(catalog.formations.data());
    }
}
BENCHMARK(BM_LoadFormations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tollavex

BENCHMARK_MAIN();
