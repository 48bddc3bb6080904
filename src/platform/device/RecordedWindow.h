#pragma once

#include <cstdint>
#include <functional>

namespace tollavex {

// The window the system-bar settings are sent to. A desktop window has no status or
// navigation bar, so the calls are only recorded: the last values and how often each call
// came are readable (tests, a debug overlay).
class RecordedWindow {
  public:
    using VisibilityListener = std::function<void(int32_t visibility)>;

    // The app's one window.
    static RecordedWindow& Current();

    // Runs `action` where the window's own UI thread would; desktop has none, so at once.
    void RunOnUiThread(const std::function<void()>& action);

    // The bits set in `mask` take their values from `flags`; the others stay.
    void SetFlags(int32_t flags, int32_t mask);
    void SetStatusBarColor(int32_t argb);
    void SetNavigationBarColor(int32_t argb);
    void SetSystemUiVisibility(int32_t visibility);
    void SetOnSystemUiVisibilityChangeListener(VisibilityListener listener);

    int32_t Flags() const { return flags; }
    int32_t SystemUiVisibility() const { return systemUiVisibility; }
    int32_t StatusBarColor() const { return statusBarColor; }
    int32_t NavigationBarColor() const { return navigationBarColor; }
    bool HasSystemUiVisibilityListener() const { return static_cast<bool>(visibilityListener); }
    int SetFlagsCalls() const { return setFlagsCalls; }
    int SetSystemUiVisibilityCalls() const { return setSystemUiVisibilityCalls; }
    int SetColorCalls() const { return setColorCalls; }

    // Forgets every call (tests).
    void Reset();

  private:
    int32_t flags = 0;
    int32_t systemUiVisibility = 0;
    int32_t statusBarColor = 0;
    int32_t navigationBarColor = 0;
    VisibilityListener visibilityListener;
    int setFlagsCalls = 0;
    int setSystemUiVisibilityCalls = 0;
    int setColorCalls = 0;
};

}  // namespace tollavex
