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
    // The opacity the graphic takes the slot's colour at; below 0, the slot's own (a panel
    // that lets the picture under it show through).
    float alpha = -1;

    using ThemeBehaviour::SetColor;
    void SetColor(Color color) override;

  protected:
    void Awake() override;
};

}  // namespace tollavex
