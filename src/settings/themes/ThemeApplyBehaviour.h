#pragma once

#include <functional>

#include "settings/themes/ThemeBehaviour.h"

namespace tollavex {

// A themed element that is not a graphic: the slot's colour goes wherever `apply` puts it (a
// camera's background, a field's caret). Goes on the object that owns what it colours, and
// `apply` holds only weak handles to it.
class ThemeApplyBehaviour : public ThemeBehaviour {
  public:
    std::function<void(Color)> apply;

    using ThemeBehaviour::SetColor;
    void SetColor(Color color) override {
        if (apply)
            apply(color);
    }
};

}  // namespace tollavex
