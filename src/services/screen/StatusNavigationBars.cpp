#include "services/screen/StatusNavigationBars.h"

#include "platform/device/RecordedWindow.h"

namespace tollavex {

namespace {

using Bars = StatusNavigationBars;
using States = Bars::States;

struct BarsState {
    bool initialised = false;
    States statusBarState = States::Unknown;
    States navigationBarState = States::Unknown;
    Bars::StatusBarTextColor statusBarTextColor = Bars::StatusBarTextColor::Default;
    bool dimmed = false;
    uint32_t statusBarColor = Bars::DEFAULT_BACKGROUND_COLOR;
    uint32_t navigationBarColor = Bars::DEFAULT_BACKGROUND_COLOR;
    // The values last sent to the window.
    int32_t flagsValue = 0;
    int32_t systemUiVisibilityValue = 0;
    bool isStatusBarTranslucent = false;
    bool isNavigationBarTranslucent = false;
    bool isStatusBarCompletelyHidden = false;
};

BarsState& Raw() {
    static BarsState state;
    return state;
}

// The state after its first-use set-up, which sends the starting values once.
BarsState& State() {
    BarsState& state = Raw();
    if (!state.initialised) {
        state.initialised = true;
        Bars::applyUIStates();
        Bars::applyUIColors();
    }
    return state;
}

// Flags are bits: a flag that two rows both add is set once (adding it twice would carry
// into the next bit).
void Add(int32_t& flags, int32_t flag) {
    flags = static_cast<int32_t>(static_cast<uint32_t>(flags) | static_cast<uint32_t>(flag));
}

void SendWindowFlags(int32_t flags) {
    State().flagsValue = flags;
    auto& window = RecordedWindow::Current();
    // Reads the remembered value when it runs, as a later UI-thread pass would.
    window.RunOnUiThread([&window] { window.SetFlags(Raw().flagsValue, -1); });
}

void SendSystemUiVisibility(int32_t visibility) {
    State().systemUiVisibilityValue = visibility;
    auto& window = RecordedWindow::Current();
    window.RunOnUiThread([&window] {
        window.SetOnSystemUiVisibilityChangeListener(nullptr);
        window.SetSystemUiVisibility(Raw().systemUiVisibilityValue);
    });
}

template <typename T>
void Change(T BarsState::*field, T value, bool colours) {
    BarsState& state = State();
    if (state.*field == value)
        return;
    state.*field = value;
    if (colours)
        Bars::applyUIColors();
    Bars::applyUIStates();
}

}  // namespace

void StatusNavigationBars::applyUIStates() {
    BarsState& s = State();
    int32_t w = s.statusBarColor == DEFAULT_BACKGROUND_COLOR &&
                        s.navigationBarColor == DEFAULT_BACKGROUND_COLOR
                    ? 0
                    : WINDOW_FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS;
    int32_t v = s.dimmed ? VIEW_SYSTEM_UI_FLAG_LOW_PROFILE : 0;

    switch (s.statusBarState) {
        case States::Unknown:
            break;
        case States::Visible:
            Add(w, WINDOW_FLAG_FORCE_NOT_FULLSCREEN);
            s.isStatusBarTranslucent = false;
            break;
        case States::VisibleOverContent:
            Add(w, WINDOW_FLAG_FORCE_NOT_FULLSCREEN);
            Add(w, WINDOW_FLAG_LAYOUT_IN_SCREEN);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN);
            s.isStatusBarTranslucent = false;
            break;
        case States::TranslucentOverContent:
            Add(w, WINDOW_FLAG_FORCE_NOT_FULLSCREEN);
            Add(w, WINDOW_FLAG_LAYOUT_IN_SCREEN);
            Add(w, WINDOW_FLAG_TRANSLUCENT_STATUS);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN);
            s.isStatusBarTranslucent = true;
            break;
        case States::Hidden:
            Add(w, WINDOW_FLAG_FULLSCREEN);
            Add(w, WINDOW_FLAG_LAYOUT_IN_SCREEN);
            if (s.isStatusBarTranslucent)
                Add(w, WINDOW_FLAG_TRANSLUCENT_STATUS);
            s.isStatusBarCompletelyHidden = true;
            break;
    }

    switch (s.navigationBarState) {
        case States::Unknown:
            break;
        case States::Visible:
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_STABLE);
            s.isNavigationBarTranslucent = false;
            break;
        case States::VisibleOverContent:
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_STABLE);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
            s.isNavigationBarTranslucent = false;
            break;
        case States::TranslucentOverContent:
            Add(w, WINDOW_FLAG_TRANSLUCENT_NAVIGATION);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_STABLE);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
            s.isNavigationBarTranslucent = true;
            break;
        case States::Hidden:
            Add(v, VIEW_SYSTEM_UI_FLAG_IMMERSIVE_STICKY);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
            Add(v, VIEW_SYSTEM_UI_FLAG_LAYOUT_STABLE);
            Add(v, VIEW_SYSTEM_UI_FLAG_FULLSCREEN);
            Add(v, VIEW_SYSTEM_UI_FLAG_HIDE_NAVIGATION);
            break;
    }

    if (s.statusBarTextColor == StatusBarTextColor::LightStatusBar)
        Add(v, SYSTEM_UI_FLAG_LIGHT_STATUS_BAR);

    if (w != s.flagsValue)
        SendWindowFlags(w);
    if (v != s.systemUiVisibilityValue)
        SendSystemUiVisibility(v);
}

void StatusNavigationBars::applyUIColors() {
    State();
    auto& window = RecordedWindow::Current();
    // The window takes colours as signed ints: 0xFF000000 arrives as -16777216.
    window.RunOnUiThread([&window] {
        window.SetStatusBarColor(static_cast<int32_t>(Raw().statusBarColor));
        window.SetNavigationBarColor(static_cast<int32_t>(Raw().navigationBarColor));
    });
}

StatusNavigationBars::States StatusNavigationBars::GetStatusBarState() {
    return State().statusBarState;
}
void StatusNavigationBars::SetStatusBarState(States value) {
    Change(&BarsState::statusBarState, value, false);
}

StatusNavigationBars::States StatusNavigationBars::GetNavigationBarState() {
    return State().navigationBarState;
}
void StatusNavigationBars::SetNavigationBarState(States value) {
    Change(&BarsState::navigationBarState, value, false);
}

StatusNavigationBars::StatusBarTextColor StatusNavigationBars::GetStatusBarTextColor() {
    return State().statusBarTextColor;
}
void StatusNavigationBars::SetStatusBarTextColor(StatusBarTextColor value) {
    Change(&BarsState::statusBarTextColor, value, false);
}

bool StatusNavigationBars::GetDimmed() {
    return State().dimmed;
}
void StatusNavigationBars::SetDimmed(bool value) {
    Change(&BarsState::dimmed, value, false);
}

uint32_t StatusNavigationBars::GetStatusBarColor() {
    return State().statusBarColor;
}
void StatusNavigationBars::SetStatusBarColor(uint32_t argb) {
    Change(&BarsState::statusBarColor, argb, true);
}

uint32_t StatusNavigationBars::GetNavigationBarColor() {
    return State().navigationBarColor;
}
void StatusNavigationBars::SetNavigationBarColor(uint32_t argb) {
    Change(&BarsState::navigationBarColor, argb, true);
}

void StatusNavigationBars::Reset() {
    Raw() = BarsState{};
}

}  // namespace tollavex
