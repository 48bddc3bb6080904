#include "settings/themes/ThemeManager.h"

#include <algorithm>
#include <utility>

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/services/PreferenceStore.h"

namespace tollavex {

namespace {

DataController* ReadyDataController() {
    DataController* data = Singleton::GetFirst<DataController>();
    return data && data->IsInitialized() ? data : nullptr;
}

}  // namespace

void ThemeManager::Awake() {
    themeBehaviours.clear();
    startingThemeIndex = Preferences().GetInt(STARTING_THEME_PREFS_KEY, -1);
    StartRoutine(InitWhenDataIsReady());
}

PreferenceStore& ThemeManager::Preferences() const {
    return preferences ? *preferences : PreferenceStore::Default();
}

Routine ThemeManager::InitWhenDataIsReady() {
    co_await Until{[] { return ReadyDataController() != nullptr; }};
    // The copy that a reloaded main scene brings has no themes and must not touch the record.
    if (Singleton::GetFirst<ThemeManager>() != this)
        co_return;
    Load();
    isInitialized = true;
}

const Theme* ThemeManager::ActiveTheme() const {
    if (themes.empty())
        return nullptr;
    if (loaded && IsThemeIndex(activeThemeIndex))
        return &themes[static_cast<size_t>(activeThemeIndex)];
    if (!loaded && IsThemeIndex(startingThemeIndex))
        return &themes[static_cast<size_t>(startingThemeIndex)];
    return &themes[static_cast<size_t>(DefaultThemeIndex())];
}

int32_t ThemeManager::DefaultThemeIndex() const {
    const auto found = std::find_if(themes.begin(), themes.end(),
                                    [](const Theme& theme) { return theme.defaultTheme; });
    return found == themes.end() ? 0 : static_cast<int32_t>(found - themes.begin());
}

bool ThemeManager::IsThemeIndex(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < themes.size();
}

void ThemeManager::Register(std::weak_ptr<IThemeBehaviour> behaviour) {
    if (themeBehaviours.size() >= pruneAt) {
        ForgetGoneBehaviours();
        pruneAt = std::max<size_t>(256, themeBehaviours.size() * 2);
    }
    themeBehaviours.push_back(std::move(behaviour));
}

void ThemeManager::ForgetGoneBehaviours() {
    std::erase_if(themeBehaviours, [](const auto& behaviour) { return behaviour.expired(); });
}

void ThemeManager::SetActiveTheme(int32_t themeIndex) {
    if (themeIndex == activeThemeIndex)
        return;
    if (!IsThemeIndex(themeIndex)) {
        Log::Warning("[ThemeManager] No theme at index " + std::to_string(themeIndex));
        return;
    }
    activeThemeIndex = themeIndex;
    loaded = true;
    Save();
    Preferences().SetInt(STARTING_THEME_PREFS_KEY, themeIndex);
    Preferences().Save();
    // A copy: an element coloured now may bring new elements with it.
    const auto behaviours = themeBehaviours;
    for (const auto& weak : behaviours)
        if (auto behaviour = weak.lock())
            behaviour->NotifyThemeChanged();
    if (OnThemeChanged)
        OnThemeChanged();
}

void ThemeManager::SetActiveTheme(const Theme& theme) {
    const auto found = std::find_if(themes.begin(), themes.end(),
                                    [&](const Theme& candidate) { return &candidate == &theme; });
    if (found == themes.end()) {
        Log::Warning("[ThemeManager] " + theme.name + " is not one of the themes");
        return;
    }
    SetActiveTheme(static_cast<int32_t>(found - themes.begin()));
}

void ThemeManager::SetNextActiveTheme() {
    const int32_t next = activeThemeIndex + 1;
    SetActiveTheme(IsThemeIndex(next) ? next : 0);
}

bool ThemeManager::GetItemColor(std::string_view itemId, Color& color) const {
    const Theme* theme = ActiveTheme();
    for (size_t i = 0; theme && i < itemIds.size(); ++i) {
        if (itemIds[i] != itemId)
            continue;
        if (i >= theme->themeColors.size())
            break;
        color = theme->themeColors[i];
        return true;
    }
    color = Color::White();
    return false;
}

void ThemeManager::Save() {
    DataController* data = Singleton::GetFirst<DataController>();
    if (!data) {
        Log::Warning("[ThemeManager] No data controller; theme not saved");
        return;
    }
    data->SavedData().SetThemeIndex(activeThemeIndex);
    data->Save();
}

void ThemeManager::Load() {
    DataController* data = Singleton::GetFirst<DataController>();
    if (!data)
        return;
    const int32_t stored = data->SavedData().ThemeIndex();
    activeThemeIndex = IsThemeIndex(stored) ? stored : DefaultThemeIndex();
    loaded = true;
    if (activeThemeIndex != stored) {
        Log::Warning("[ThemeManager] Stored theme " + std::to_string(stored) +
                     " is not a theme; showing the default one");
        data->SavedData().SetThemeIndex(activeThemeIndex);
    }
}

}  // namespace tollavex
