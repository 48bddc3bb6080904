#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "settings/themes/IThemeBehaviour.h"

namespace tollavex {

// A themed element: names its colour slot and takes that slot's colour from the active theme,
// at first once the theme manager has loaded, and again at every theme change. Subclasses say
// where the colour goes. The interface builders attach one to everything they make.
class ThemeBehaviour : public Component, public IThemeBehaviour {
  public:
    // The colour slot id.
    std::string id;

    void NotifyThemeChanged() override { SetColor(); }
    // Applies one colour.
    virtual void SetColor(Color color) = 0;
    // Looks the slot's colour up and applies it; no id yet changes nothing, and an id that is no
    // slot is logged and changes nothing.
    void SetColor();
    // Follows another slot from now on and takes its colour at once (a tab that lights up).
    void SetId(std::string slotId);

    bool IsRegistered() const { return registered; }

  protected:
    // Waits for the theme manager, registers and takes the colour.
    void Awake() override;
    // A wait cut short by deactivation starts again here.
    void OnEnable() override;

  private:
    void StartRegistration();
    Routine RegisterWhenThemesAreReady();

    bool registered = false;
    bool waiting = false;
};

}  // namespace tollavex
