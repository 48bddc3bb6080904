#pragma once

#include <optional>

#include "motion/fading/AlphaFade.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiText.h"

namespace tollavex {

// Fades the opacity of an interface element over frame time, as AlphaModifier does for scene
// drawables. A fade drives the first reference that is set: image, text, raw image. A new fade
// replaces the running one, whose callback is dropped.
class AlphaModifierUI : public AlphaFade {
  public:
    WeakRef<Image> image;
    WeakRef<RawImage> rawImage;
    WeakRef<UiText> tmpText;
    // At creation, take the references from the interface elements on this object.
    bool autoAssignReferences = false;

    void AssignReferences();

  protected:
    void Awake() override;
    std::optional<float> ReadAlpha() const override;
    void WriteAlpha(float alpha) override;

  private:
    Graphic* Target() const;
};

}  // namespace tollavex
