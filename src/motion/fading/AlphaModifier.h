#pragma once

#include <optional>

#include "motion/fading/AlphaFade.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {

// Fades the opacity of a drawable over frame time. Of the references, a fade drives the first
// that is set: sprite renderer, mesh (all its materials), text label. A new fade replaces the
// running one, whose callback is dropped.
class AlphaModifier : public AlphaFade {
  public:
    WeakRef<SpriteRenderer> spriteRenderer;
    WeakRef<MeshRenderer> meshRenderer;
    WeakRef<TextLabel> tmpText;
    // At creation, take the references from the drawables on this object.
    bool autoAssignReferences = false;

    // Takes the references from the drawables on this object (none where there is none).
    void AssignReferences();

  protected:
    void Awake() override;
    std::optional<float> ReadAlpha() const override;
    void WriteAlpha(float alpha) override;
    // Without time the sprite renderer's alpha is set and that of the first of mesh and text.
    void SetAtOnce(float alpha) override;
};

}  // namespace tollavex
