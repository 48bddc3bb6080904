#pragma once

#include "DesktopOptions.h"

namespace tollavex {

// Exit statuses of the desktop program.
inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_RUN_FAILED = 1;  // a script step, the screenshot or the run failed
inline constexpr int EXIT_BAD_INPUT = 2;   // bad options or a rejected script

// One run of the app: in a window, or headless (asked for, or when no display opens). Returns
// the exit status.
int RunDesktop(const DesktopOptions& options);

}  // namespace tollavex
