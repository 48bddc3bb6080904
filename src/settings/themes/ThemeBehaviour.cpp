#include "settings/themes/ThemeBehaviour.h"

#include <memory>
#include <utility>

#include "core/singleton/Singleton.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunningFlag.h"
#include "platform/engine/SceneObject.h"
#include "settings/themes/ThemeManager.h"

namespace tollavex {

namespace {

ThemeManager* ReadyThemeManager() {
    ThemeManager* manager = Singleton::GetFirst<ThemeManager>();
    return manager && manager->IsInitialized() ? manager : nullptr;
}

}  // namespace

void ThemeBehaviour::Awake() {
    // Painted at once in the theme the manager starts with, so the first frames are never
    // left in builder colours while the stored theme loads.
    Color color;
    if (const ThemeManager* manager = Singleton::GetFirst<ThemeManager>();
        manager && !manager->IsInitialized() && manager->GetItemColor(id, color))
        SetColor(color);
    StartRegistration();
}

void ThemeBehaviour::OnEnable() {
    StartRegistration();
}

void ThemeBehaviour::StartRegistration() {
    if (!registered && !waiting)
        StartRoutine(RegisterWhenThemesAreReady());
}

Routine ThemeBehaviour::RegisterWhenThemesAreReady() {
    RunningFlag flag(waiting);
    co_await Until{[] { return ReadyThemeManager() != nullptr; }};
    registered = true;
    // Shares this component's ownership, so the manager's weak entry expires with it.
    ReadyThemeManager()->Register(std::shared_ptr<IThemeBehaviour>(SharedFromThis(), this));
    SetColor();
}

void ThemeBehaviour::SetColor() {
    // A behaviour added outside a scene builder wakes before its slot is given; it follows the
    // slot from the next theme change on.
    if (id.empty())
        return;
    const ThemeManager* manager = Singleton::GetFirst<ThemeManager>();
    Color color;
    if (!manager || !manager->GetItemColor(id, color)) {
        Log::Error("[ThemeBehaviour] Could not find theme id \"" + id + "\" on " +
                   GetSceneObject().name);
        return;
    }
    SetColor(color);
}

void ThemeBehaviour::SetId(std::string slotId) {
    if (slotId == id)
        return;
    id = std::move(slotId);
    if (Singleton::GetFirst<ThemeManager>())
        SetColor();
}

}  // namespace tollavex
