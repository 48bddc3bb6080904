#pragma once

#include <string>

#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"
#include "platform/services/gameservices/AnalyticsService.h"

namespace tollavex {

// Hands the app's custom events to the analytics service (the engine's AnalyticsService), and
// asks it to send what is queued when the registered manager goes at the end of the run.
class AnalyticsManager : public Component, public SingletonEntry::Listener {
  public:
    void OnSingletonReady(bool isActiveSingleton) override;

    // Through the registered manager; dropped (and logged) when there is none.
    static void SendEvent(const std::string& name);
    static void SendEvent(const std::string& name, const AnalyticsParameters& data);

  protected:
    void OnDestroy() override;

  private:
    AnalyticsService* Service() const;

    bool isActiveSingleton = false;
};

}  // namespace tollavex
