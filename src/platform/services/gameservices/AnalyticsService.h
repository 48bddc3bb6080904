#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tollavex {

// The analytics service's interface and its event parameters; AnalyticsManager sends through
// it, LocalAnalytics serves it on the desktop.

using AnalyticsValue = std::variant<std::string, double, int64_t, bool>;
// An event's parameters in the order given.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service custom events go to. The desktop runs LocalAnalytics.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Queues the event; callable from any thread.
    virtual void SendCustomEvent(const std::string& name,
                                 const AnalyticsParameters& parameters) = 0;
    // Sends what is queued now.
    virtual void Flush() = 0;
};

}  // namespace tollavex
