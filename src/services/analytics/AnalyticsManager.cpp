#include "services/analytics/AnalyticsManager.h"

#include "core/singleton/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tollavex {

void AnalyticsManager::OnSingletonReady(bool isActive) {
    isActiveSingleton = isActive;
}

AnalyticsService* AnalyticsManager::Service() const {
    return GetEngine().GetService<AnalyticsService>();
}

void AnalyticsManager::SendEvent(const std::string& name) {
    SendEvent(name, {});
}

void AnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& data) {
    auto* manager = Singleton::GetFirst<AnalyticsManager>();
    AnalyticsService* service = manager ? manager->Service() : nullptr;
    if (!service) {
        Log::Warning("Analytics event " + name + " dropped: no analytics service");
        return;
    }
    service->SendCustomEvent(name, data);
}

void AnalyticsManager::OnDestroy() {
    if (!isActiveSingleton)
        return;
    if (AnalyticsService* service = Service())
        service->Flush();
}

}  // namespace tollavex
