#pragma once

#include <memory>
#include <string>

#include "platform/services/gameservices/AnalyticsService.h"

namespace tollavex {

// Analytics on the desktop: every event becomes one JSON line, {"name", "parameters", "time"}
// with the time in UTC, appended to analytics.jsonl in the services folder. Events are queued
// and written by Flush, by the background once QUEUE_LIMIT are waiting, and when the service
// is destroyed.
class LocalAnalytics final : public AnalyticsService {
  public:
    static constexpr size_t QUEUE_LIMIT = 100;

    explicit LocalAnalytics(std::string folder);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void Flush() override;
    size_t QueuedCount() const;

    // The queue and the file, shared with background flushes that may outlive the service.
    struct State;

  private:
    std::shared_ptr<State> state;
};

}  // namespace tollavex
