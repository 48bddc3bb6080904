#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "cards/cache/DownloadCacher.h"
#include "cards/cache/PictureServers.h"
#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/net/LoopbackServer.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"
#include "support/TemporaryFolder.h"

namespace tollavex::cache_test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small PNG, as a picture server answers with.
inline std::string PngBody(int width = 6, int height = 8) {
    auto texture = Texture::Create(width, height);
    texture->Fill(Color::White());
    const auto png = ImageCodec::EncodePNG(*texture);
    return std::string(png.begin(), png.end());
}

inline void WriteFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Five picture servers on one loopback server, told apart by their first path segment
// ("/s1" … "/s5"), a persistent data folder of the test's own and a registered download cache.
// A path answers with its body from `bodies`, else 404; paths under "/slow/" answer late.
class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(dataFolder.Path());
        server.Routes().Get(".*",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                if (request.path.starts_with("/slow/"))
                                    server.WaitUnlessStopped(std::chrono::seconds(5));
                                std::lock_guard lock(bodiesMutex);
                                if (auto found = bodies.find(request.path); found != bodies.end()) {
                                    response.set_content(found->second, "image/png");
                                } else {
                                    response.status = 404;
                                }
                            });
        server.Start();
        PictureServers::Addresses addresses;
        for (size_t i = 0; i < addresses.size(); ++i)
            addresses[i] = Server(static_cast<int>(i + 1));
        PictureServers::Set(addresses);
    }

    void TearDown() override {
        server.Stop();
        // Lets downloads still under way report before the cache goes.
        test::StepUntil(engine, [&] { return !cacher || cacher->UrlsInProgress().empty(); });
        PictureServers::Set(std::nullopt);
        AppPaths::SetPersistentDataPath(previousDataPath);
        Singleton::Clear();
    }

    std::string Server(int number) const {
        return server.BaseAddress() + "/s" + std::to_string(number);
    }

    void Serve(const std::string& path, const std::string& body) {
        std::lock_guard lock(bodiesMutex);
        bodies[path] = body;
    }

    DownloadCacher& CreateCacher(
        int64_t maxSizeBytes = DownloadCacher::DEFAULT_MAX_CACHE_DIRECTORY_SIZE_BYTES) {
        Scene& scene = engine.Scenes().GetKeptScene();
        Engine::ActivationScope scope(engine);
        SceneObject& object = scene.CreateObject("DownloadCacher");
        auto& created = object.AddComponent<DownloadCacher>();
        created.maxCacheDirectorySizeBytes = maxSizeBytes;
        object.AddComponent<SingletonEntry>().entry = created;
        cacher = WeakRef<DownloadCacher>(created);
        return created;
    }

    test::TemporaryFolder dataFolder;
    std::string previousDataPath;
    test::LoopbackServer server;
    std::mutex bodiesMutex;
    std::map<std::string, std::string> bodies;
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    WeakRef<DownloadCacher> cacher;
};

}  // namespace tollavex::cache_test
