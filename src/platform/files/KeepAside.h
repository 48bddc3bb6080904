#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// Moves a file that could not be read out of the way without replacing anything: it is
// renamed beside itself as "<name>.damaged-<local time>" (with a counter when that is taken),
// so nothing the fan had is ever overwritten. Returns the new path; throws std::runtime_error
// when the file cannot be moved. Used by the preference store, the game services folder and
// the saved record.
std::string KeepAside(const std::string& path);

// Copies a file that was read only in part beside itself as "<name><mark><local time>", the
// file staying in place; a copy with that mark holding the same bytes already is returned
// instead of making another. Throws std::runtime_error when it cannot. Used by the saved record.
std::string CopyAside(const std::string& path, std::string_view mark);

// The copies kept beside `path` whose names carry `mark` (".damaged-", …), in no order.
std::vector<std::string> KeptCopies(const std::string& path, std::string_view mark);

}  // namespace tollavex
