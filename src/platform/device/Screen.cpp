#include "platform/device/Screen.h"

#include <algorithm>
#include <mutex>

namespace tollavex {

namespace {

struct ScreenState {
    std::mutex mutex;
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    std::optional<ScreenRect> simulatedSafeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.width;
}

int Screen::Height() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.height;
}

void Screen::SetSize(int width, int height) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

ScreenRect Screen::SafeArea() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const ScreenRect whole{0, 0, s.width, s.height};
    if (!s.simulatedSafeArea)
        return whole;
    const ScreenRect clipped = s.simulatedSafeArea->Intersect(whole);
    return clipped.IsEmpty() ? whole : clipped;
}

void Screen::SetSimulatedSafeArea(std::optional<ScreenRect> area) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.simulatedSafeArea = area;
}

void Screen::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.width = DEFAULT_WIDTH;
    s.height = DEFAULT_HEIGHT;
    s.simulatedSafeArea.reset();
}

}  // namespace tollavex
