#pragma once

namespace tollavex {

// The cores this process may run on, at least one: an affinity mask (taskset, a container's
// limit) counts, unlike std::thread::hardware_concurrency. More threads than that only take
// turns, the main thread's frames among them.
int UsableCores();

}  // namespace tollavex
