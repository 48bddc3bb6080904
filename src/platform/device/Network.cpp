#include "platform/device/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>

namespace tollavex {

namespace {

struct SimulatedAnswer {
    std::mutex mutex;
    std::optional<NetworkReachability> answer;
};

SimulatedAnswer& Simulated() {
    static SimulatedAnswer simulated;
    return simulated;
}

struct InterfaceListDeleter {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

bool HasOutsideAddress(const ifaddrs& entry) {
    if (!entry.ifa_addr)
        return false;
    const auto family = entry.ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6)
        return false;
    const unsigned wanted = IFF_UP | IFF_RUNNING;
    return (entry.ifa_flags & wanted) == wanted && (entry.ifa_flags & IFF_LOOPBACK) == 0;
}

}  // namespace

NetworkReachability Network::Reachability() {
    {
        auto& simulated = Simulated();
        std::lock_guard lock(simulated.mutex);
        if (simulated.answer)
            return *simulated.answer;
    }
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0)
        return NetworkReachability::NotReachable;
    std::unique_ptr<ifaddrs, InterfaceListDeleter> list(raw);
    for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next)
        if (HasOutsideAddress(*entry))
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

void Network::SimulateReachability(std::optional<NetworkReachability> answer) {
    auto& simulated = Simulated();
    std::lock_guard lock(simulated.mutex);
    simulated.answer = answer;
}

}  // namespace tollavex
