#pragma once

// For the child programs the crash-safety tests and the kill drill start: the child dies with
// the process that started it, so a test or drill that stops leaves no saver running.

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace tollavex::test {

// False when the parent is already gone.
inline bool DieWithParent() {
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    return ::getppid() == parent;
}

}  // namespace tollavex::test
