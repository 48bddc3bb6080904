#pragma once

namespace tollavex {

// A themed element as the theme manager sees it: told once per theme change, in registration
// order, to take its colour again.
class IThemeBehaviour {
  public:
    virtual ~IThemeBehaviour() = default;
    virtual void NotifyThemeChanged() = 0;
};

}  // namespace tollavex
