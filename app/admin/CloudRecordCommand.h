#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view cloudRecordUsage =
    "  tollavex-admin cloud-record encode (--device-name NAME | --no-device-name) --time SECONDS\n"
    "  tollavex-admin cloud-record decode FILE\n";

// `cloud-record encode` writes one CloudSavedData stream to `out`; `cloud-record decode FILE`
// prints the record in FILE as one line of JSON.
int RunCloudRecordCommand(std::span<const std::string_view> args, std::ostream& out,
                          std::ostream& err);

}  // namespace tollavex
