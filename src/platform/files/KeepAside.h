#pragma once

#include <string>

namespace tollavex {

// Moves a file that could not be read out of the way without replacing anything: it is
// renamed beside itself as "<name>.damaged-<local time>" (with a counter when that is taken),
// so nothing the fan had is ever overwritten. Returns the new path; throws std::runtime_error
// when the file cannot be moved. Used by the preference store and the game services folder.
std::string KeepAside(const std::string& path);

}  // namespace tollavex
