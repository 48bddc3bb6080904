#pragma once

#include <cstdint>

namespace tollavex {

// How the phone's status and navigation bars look and whether the app draws beneath them,
// turned into window flags and system-UI visibility flags for the app's window. The settings
// live for the whole process; the window hears only values that differ from the last ones
// sent. On first use the starting values are applied once.
class StatusNavigationBars {
  public:
    StatusNavigationBars() = delete;

    enum class States : int32_t {
        Unknown = 0,
        Visible = 1,
        VisibleOverContent = 2,
        TranslucentOverContent = 3,
        Hidden = 4,
    };

    enum class StatusBarTextColor : int32_t {
        Default = 0,
        LightStatusBar = 1,
    };

    // The platform's published values.
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_VISIBLE = 0;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LOW_PROFILE = 1;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_FULLSCREEN = 4;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LAYOUT_STABLE = 256;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_IMMERSIVE = 2048;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 4096;
    static constexpr int32_t SYSTEM_UI_FLAG_LIGHT_STATUS_BAR = 0x2000;
    static constexpr int32_t WINDOW_FLAG_FULLSCREEN = 0x400;
    static constexpr int32_t WINDOW_FLAG_FORCE_NOT_FULLSCREEN = 0x800;
    static constexpr int32_t WINDOW_FLAG_LAYOUT_IN_SCREEN = 0x100;
    static constexpr int32_t WINDOW_FLAG_TRANSLUCENT_STATUS = 0x4000000;
    static constexpr int32_t WINDOW_FLAG_TRANSLUCENT_NAVIGATION = 0x8000000;
    static constexpr int32_t WINDOW_FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS =
        static_cast<int32_t>(0x80000000u);
    // Opaque black, ARGB.
    static constexpr uint32_t DEFAULT_BACKGROUND_COLOR = 0xFF000000u;

    // Each setter does nothing when the value is the one already held; otherwise it applies
    // the flags again (colours: the colours, then the flags).
    static States GetStatusBarState();
    static void SetStatusBarState(States value);
    static States GetNavigationBarState();
    static void SetNavigationBarState(States value);
    static StatusBarTextColor GetStatusBarTextColor();
    static void SetStatusBarTextColor(StatusBarTextColor value);
    static bool GetDimmed();
    static void SetDimmed(bool value);
    static uint32_t GetStatusBarColor();
    static void SetStatusBarColor(uint32_t argb);
    static uint32_t GetNavigationBarColor();
    static void SetNavigationBarColor(uint32_t argb);

    // Builds both flag values from the settings and sends each that changed.
    static void applyUIStates();
    // Sends both colours, always.
    static void applyUIColors();

    // Back to the starting values, as before first use (tests, an engine restart).
    static void Reset();
};

}  // namespace tollavex
