#include "platform/services/gameservices/LocalAnalytics.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "platform/services/gameservices/GameServicesFolder.h"

namespace tollavex {

namespace {

// "2024-05-01T12:34:56.789Z"
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(milliseconds));
    return text;
}

}  // namespace

struct LocalAnalytics::State {
    explicit State(std::string path) : folder(std::move(path)) {}

    // Lines leave the queue and reach the file in one go, so flushes keep the events' order.
    void Flush() {
        std::lock_guard writeLock(writing);
        std::vector<std::string> lines;
        {
            std::lock_guard lock(mutex);
            lines.swap(queued);
        }
        if (lines.empty())
            return;
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        try {
            folder.AppendAnalytics(text);
        } catch (const std::exception& e) {
            Log::Error("Analytics events could not be written (" + std::string(e.what()) + "); " +
                       std::to_string(lines.size()) + " dropped");
        }
    }

    const GameServicesFolder folder;
    std::mutex writing;
    std::mutex mutex;
    std::vector<std::string> queued;
};

LocalAnalytics::LocalAnalytics(std::string folder)
    : state(std::make_shared<State>(std::move(folder))) {}

LocalAnalytics::~LocalAnalytics() {
    state->Flush();
}

void LocalAnalytics::SendCustomEvent(const std::string& name,
                                     const AnalyticsParameters& parameters) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
    const nlohmann::ordered_json line = {
        {"name", name}, {"parameters", values}, {"time", UtcNow()}};
    std::string text;
    try {
        text = line.dump();
    } catch (const std::exception& e) {
        Log::Error("Analytics event " + name + " dropped: " + e.what());
        return;
    }
    bool full = false;
    {
        std::lock_guard lock(state->mutex);
        state->queued.push_back(std::move(text));
        full = state->queued.size() >= QUEUE_LIMIT;
    }
    if (full)
        BackgroundPool::Instance().Run([state = state] { state->Flush(); });
}

void LocalAnalytics::Flush() {
    state->Flush();
}

size_t LocalAnalytics::QueuedCount() const {
    std::lock_guard lock(state->mutex);
    return state->queued.size();
}

}  // namespace tollavex
