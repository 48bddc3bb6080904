#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"

namespace tollavex::test {

// An HTTP server on 127.0.0.1 and a free port, for the length of a test. It records the path of
// every request it receives, in arrival order. Handlers that wait should use WaitUnlessStopped,
// so stopping never hangs on them.
class LoopbackServer {
  public:
    LoopbackServer() {
        // One request per connection: a kept-alive connection would hold up Stop for seconds.
        server.set_keep_alive_max_count(1);
        server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex);
            paths.push_back(request.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Register handlers before Start.
    httplib::Server& Routes() { return server; }

    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0)
            throw std::runtime_error("cannot bind a loopback port");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        server.stop();
        if (thread.joinable())
            thread.join();
    }

    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex);
        return paths;
    }
    size_t CountOf(const std::string& path) const {
        std::lock_guard lock(mutex);
        size_t count = 0;
        for (const auto& seen : paths)
            count += seen == path;
        return count;
    }
    void ClearPaths() {
        std::lock_guard lock(mutex);
        paths.clear();
    }

    // For a handler: sleeps up to `limit`, less when the server stops.
    void WaitUnlessStopped(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, limit, [this] { return stopping; });
    }

  private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::vector<std::string> paths;
};

// Steps frames until `done` holds, pausing between frames so work on other threads can land.
// False after about `limit` of waiting.
inline bool StepUntil(Engine& engine, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tollavex::test
