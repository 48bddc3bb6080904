// The picture cache's costs: a cache hit answered on the main thread, and the folder walk that
// keeps a full cache (5,000 pictures) under its limit after each download.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "cards/cache/CacheFolderTrim.h"
#include "cards/cache/DownloadCacher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictureCount = 5000;
constexpr int kPictureBytes = 1024;

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tollavex-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

void WritePicture(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(kPictureBytes, 'p');
}

void BM_CachedGet(benchmark::State& state) {
    ScratchFolder data;
    tollavex::AppPaths::SetPersistentDataPath(data.path);
    tollavex::Engine engine(tollavex::EngineOptions{.fixedDeltaTime = 1.0 / 60.0});
    auto& cacher = engine.Scenes()
                       .GetKeptScene()
                       .CreateObject("Cache")
                       .AddComponent<tollavex::DownloadCacher>();
    const std::string relative = "PlayerPictures/face.png";
    WritePicture(cacher.GetCachedPath(relative));
    int64_t answered = 0;
    for (auto _ : state) {
        cacher.Get(
            1, "https://pictures.invalid/face.png", relative,
            [&](int64_t, const std::string&, const std::string&, const std::string&,
                std::exception_ptr error) {
                if (!error)
                    ++answered;
            },
            10000);
    }
    if (answered != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("a cached file was not answered");
    state.SetItemsProcessed(answered);
}
BENCHMARK(BM_CachedGet)->Unit(benchmark::kMicrosecond);

void BM_TrimFullCache(benchmark::State& state) {
    ScratchFolder cache;
    for (int i = 0; i < kPictureCount; ++i)
        WritePicture(cache.path + "/PlayerPictures/" + std::to_string(i) + ".png");
    const int64_t limit = static_cast<int64_t>(kPictureCount) * kPictureBytes;
    int next = kPictureCount;
    int deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string added = cache.path + "/PlayerPictures/" + std::to_string(next++) + ".png";
        WritePicture(added);  // one download over the limit
        state.ResumeTiming();
        deleted += tollavex::TrimCacheFolder(cache.path, limit, {added}).deletedFiles;
    }
    if (deleted != static_cast<int>(state.iterations()))
        state.SkipWithError("not one file deleted per download");
}
BENCHMARK(BM_TrimFullCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
