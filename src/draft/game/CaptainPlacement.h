#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// Where the draft's captain stands: the free place whose role fits his position best. Used by
// the draft game once the fan has picked the captain.
class CaptainPlacement {
  public:
    CaptainPlacement() = delete;

    // Of the places whose `taken` is false, the first whose role is his position (the left and
    // right forms of a centre role count, as the team's chemistry counts them), else the first
    // on his line of the team, else the first free one; none when every place is taken.
    static std::optional<size_t> BestPlace(std::string_view position,
                                           const std::vector<std::string>& roles,
                                           const std::vector<bool>& taken);
};

}  // namespace tollavex
