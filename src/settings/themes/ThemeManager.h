#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "settings/themes/IThemeBehaviour.h"
#include "settings/themes/Theme.h"

namespace tollavex {

class PreferenceStore;

// Holds the interface's colour themes and the active one, keeps the active theme's index in
// the saved record and recolours every themed element when the theme changes. A long-lived
// component of the main scene found through the singleton registry: the settings screen
// switches it, and every ThemeBehaviour registers with it.
class ThemeManager : public Component {
  public:
    static constexpr std::string_view SaveId = "theme_manager";
    // The last theme the fan chose, kept in the preference store as well: the interface is
    // painted in it from the first frame, before the saved record has been read.
    static constexpr const char* STARTING_THEME_PREFS_KEY = "ThemeIndex";

    // Set in the scene.
    bool themesEnabled = true;
    // The colour slot ids, in slot order.
    std::vector<std::string> itemIds;
    std::vector<Theme> themes;
    // Called after every theme change, once every element has its new colour.
    std::function<void()> OnThemeChanged;
    // Where the starting theme is kept; none means the app's default store.
    PreferenceStore* preferences = nullptr;

    bool Enabled() const { return themesEnabled; }
    const std::vector<Theme>& Themes() const { return themes; }
    int32_t ActiveThemeIndex() const { return activeThemeIndex; }
    // themes[ActiveThemeIndex]; before Load the theme last chosen, else the default one. None
    // without themes.
    const Theme* ActiveTheme() const;
    // The first theme marked default, else the first.
    int32_t DefaultThemeIndex() const;
    // True once the stored index has been loaded; themed elements wait for it.
    bool IsInitialized() const { return isInitialized; }

    // Every registered element is told of each change, in registration order, for the
    // manager's lifetime; an element that is gone by then is skipped.
    void Register(std::weak_ptr<IThemeBehaviour> behaviour);
    // Saves and recolours; nothing when the index is already active or names no theme.
    void SetActiveTheme(int32_t themeIndex);
    void SetActiveTheme(const Theme& theme);
    // The next theme, after the last the first.
    void SetNextActiveTheme();
    // The active theme's colour of the first slot named `itemId`; false and white when no
    // slot has that name.
    bool GetItemColor(std::string_view itemId, Color& color) const;
    // The active index into the saved record, then the record to disk.
    void Save();
    // The saved record's index, brought into range: one that names no theme shows the default
    // theme, and the record holds that from the next save on.
    void Load();

  protected:
    void Awake() override;

  private:
    Routine InitWhenDataIsReady();
    PreferenceStore& Preferences() const;
    bool IsThemeIndex(int32_t index) const;
    void ForgetGoneBehaviours();

    int32_t activeThemeIndex = 0;
    int32_t startingThemeIndex = -1;
    bool isInitialized = false;
    bool loaded = false;
    std::vector<std::weak_ptr<IThemeBehaviour>> themeBehaviours;
    // Gone elements are dropped when the list reaches this size, so scene reloads cannot grow
    // it without end.
    size_t pruneAt = 256;
};

}  // namespace tollavex
