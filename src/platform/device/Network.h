#pragma once

#include <optional>

namespace tollavex {

enum class NetworkReachability {
    NotReachable,
    ReachableViaLocalAreaNetwork,
};

// Whether the internet may be reachable. A cheap local check, not a promise that a request
// will succeed: some interface other than loopback is up, running and has an address.
class Network {
  public:
    Network() = delete;

    static NetworkReachability Reachability();
    // Fixes the answer (offline runs and tests); none goes back to checking.
    static void SimulateReachability(std::optional<NetworkReachability> answer);
};

}  // namespace tollavex
