#include "platform/device/RecordedWindow.h"

#include <utility>

namespace tollavex {

RecordedWindow& RecordedWindow::Current() {
    static RecordedWindow window;
    return window;
}

void RecordedWindow::RunOnUiThread(const std::function<void()>& action) {
    if (action)
        action();
}

void RecordedWindow::SetFlags(int32_t newFlags, int32_t mask) {
    // In unsigned arithmetic: the top bit is a flag like the others.
    const auto kept = static_cast<uint32_t>(flags) & ~static_cast<uint32_t>(mask);
    const auto set = static_cast<uint32_t>(newFlags) & static_cast<uint32_t>(mask);
    flags = static_cast<int32_t>(kept | set);
    ++setFlagsCalls;
}

void RecordedWindow::SetStatusBarColor(int32_t argb) {
    statusBarColor = argb;
    ++setColorCalls;
}

void RecordedWindow::SetNavigationBarColor(int32_t argb) {
    navigationBarColor = argb;
    ++setColorCalls;
}

void RecordedWindow::SetSystemUiVisibility(int32_t visibility) {
    systemUiVisibility = visibility;
    ++setSystemUiVisibilityCalls;
}

void RecordedWindow::SetOnSystemUiVisibilityChangeListener(VisibilityListener listener) {
    visibilityListener = std::move(listener);
}

void RecordedWindow::Reset() {
    *this = RecordedWindow();
}

}  // namespace tollavex
