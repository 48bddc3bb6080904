#pragma once

#include "platform/engine/WeakRef.h"
#include "platform/ui/Graphic.h"
#include "settings/themes/ThemeBehaviour.h"

namespace tollavex {

// A themed interface graphic (image, text and the like): the slot's colour becomes the
// graphic's colour. Goes on the graphic's own scene object.
class ThemeGraphicBehaviour : public ThemeBehaviour {
  public:
    // The graphic of the same scene object, found at creation.
    WeakRef<Graphic> graphic;

    using ThemeBehaviour::SetColor;
    void SetColor(Color color) override;

  protected:
    void Awake() override;
};

}  // namespace tollavex
