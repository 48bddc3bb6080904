#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tollavex {

// Checks of the http:// and https:// addresses that options and settings files name, before
// anything is fetched from them.
class WebAddress {
  public:
    WebAddress() = delete;

    static bool StartsWithNoCase(std::string_view text, std::string_view prefix);
    // The length of its http:// or https:// scheme; 0 for any other scheme.
    static size_t SchemeLength(std::string_view address);
    // Why `address` cannot be fetched, naming it; empty when it is http:// or https:// with a
    // host name and has no blanks or control characters.
    static std::string Problem(std::string_view address);
};

}  // namespace tollavex
