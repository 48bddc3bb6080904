#pragma once

#include <functional>
#include <mutex>

namespace tollavex {

// Lets file writes into one place through until the place is closed, so that the place can be
// removed with nothing landing in it afterwards: a write under way when Close is called
// finishes first, and none starts after it. The draft game closes its card folder with one
// before removing the folder, while the card renders it started may still be writing. Thread
// safe; writes are short (whole-file writes), Close waits for at most one of them.
class WriteGate {
  public:
    // Runs `write` while the gate is open and holds it open meanwhile; false, without running
    // it, once the gate is closed.
    bool WriteIfOpen(const std::function<void()>& write);
    // After it returns no write runs or will run.
    void Close();
    bool IsOpen() const;

  private:
    mutable std::mutex mutex;
    bool open = true;
};

}  // namespace tollavex
