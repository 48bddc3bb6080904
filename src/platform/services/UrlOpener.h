#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// The platform's URL opener: hands a web address to the desktop's browser through xdg-open,
// as one argument of an argument vector (never through a shell). Only http:// and https://
// addresses with a host and no spaces or control characters are opened; others are refused
// with a log line. Main thread.
class UrlOpener {
  public:
    UrlOpener() = delete;

    // Starts a program with `arguments` (the program first); false when it could not start.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    // True when the address was handed on.
    static bool OpenURL(std::string_view url);
    static bool IsOpenable(std::string_view url);

    // Replaces the launch of xdg-open (tests record instead); an empty launcher restores it.
    static void SetLauncher(Launcher launcher);
};

}  // namespace tollavex
