#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tollavex {

// The colour keywords of HTML ("red", "cornflowerblue", "transparent", …).
class HtmlColorNames {
  public:
    HtmlColorNames() = delete;

    // 0xRRGGBBAA of the keyword, matched without regard to case; none when unknown.
    static std::optional<uint32_t> Find(std::string_view name);
    static size_t Count();
};

}  // namespace tollavex
