#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "core/singleton/Singleton.h"
#include "platform/device/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/LoopbackServer.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "services/remoteconfig/RemoteConfig.h"
#include "support/TemporaryFolder.h"

namespace tollavex::remote_config_test {

// A loopback server answering "/config" with what the test says and never answering "/hang",
// and remote configurations made on demand that fetch from it, online unless told otherwise.
class RemoteConfigSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        Network::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        server.Routes().Get("/config",
                            [this](const httplib::Request&, httplib::Response& response) {
                                std::lock_guard lock(answerMutex);
                                response.status = answerStatus;
                                response.set_content(answerBody, "application/json");
                            });
        server.Routes().Get("/hang", [this](const httplib::Request&, httplib::Response&) {
            server.WaitUnlessStopped(std::chrono::seconds(30));
        });
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        Network::SimulateReachability(std::nullopt);
        Singleton::Clear();
    }

    void Answer(std::string body, int status = 200) {
        std::lock_guard lock(answerMutex);
        answerBody = std::move(body);
        answerStatus = status;
    }

    // A remote configuration fetching `address`, its cache in `cacheName` of the test's
    // folder, started.
    RemoteConfig& Start(const std::string& address, int timeOutS = 10, int fetchIntervalMs = 300000,
                        const std::string& cacheName = "cache") {
        RemoteConfig* made = nullptr;
        {
            Engine::ActivationScope scope(engine);
            made = &engine.Scenes()
                        .GetKeptScene()
                        .CreateObject("RemoteConfig")
                        .AddComponent<RemoteConfig>();
        }
        RemoteConfig& remoteConfig = *made;
        remoteConfig.timeOutS = timeOutS;
        remoteConfig.fetchIntervalMs = fetchIntervalMs;
        remoteConfig.service = std::make_shared<RemoteConfigService>(
            RemoteConfigService::Options{.address = address, .cacheFolder = folder / cacheName});
        remoteConfig.Init();
        return remoteConfig;
    }

    std::string ConfigAddress() const { return server.BaseAddress() + "/config"; }

    bool StepUntil(const std::function<bool()>& done) { return test::StepUntil(engine, done); }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    test::TemporaryFolder folder;
    test::LoopbackServer server;
    std::mutex answerMutex;
    std::string answerBody = "{}";
    int answerStatus = 200;
};

}  // namespace tollavex::remote_config_test
