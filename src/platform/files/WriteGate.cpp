#include "platform/files/WriteGate.h"

namespace tollavex {

bool WriteGate::WriteIfOpen(const std::function<void()>& write) {
    std::lock_guard lock(mutex);
    if (!open)
        return false;
    write();
    return true;
}

void WriteGate::Close() {
    std::lock_guard lock(mutex);
    open = false;
}

bool WriteGate::IsOpen() const {
    std::lock_guard lock(mutex);
    return open;
}

}  // namespace tollavex
