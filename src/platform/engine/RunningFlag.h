#pragma once

namespace tollavex {

// Raised while a routine runs: put one at the top of the routine's body. The engine may end a
// routine early by destroying its frame, which lowers the flag as well, so the flag always
// says whether the routine is still there.
class RunningFlag {
  public:
    explicit RunningFlag(bool& flag) : flag(flag) { flag = true; }
    ~RunningFlag() { flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

  private:
    bool& flag;
};

}  // namespace tollavex
