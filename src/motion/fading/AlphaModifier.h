#pragma once

#include <functional>
#include <optional>

#include "motion/math/EaseEquations.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {

// Fades the opacity of a drawable over frame time. Of the references, a fade drives the first
// that is set: sprite renderer, mesh (all its materials), text label. A new fade replaces the
// running one, whose callback is dropped.
class AlphaModifier : public Component {
  public:
    using EndCallBack = std::function<void()>;
    using EaseFunction = EaseEquations::EaseFunctionDelegate;

    Ref<SpriteRenderer> spriteRenderer;
    Ref<MeshRenderer> meshRenderer;
    Ref<TextLabel> tmpText;
    // At creation, take the references from the drawables on this object.
    bool autoAssignReferences = false;

    // Whether an AlphaModifierChildren above may drive this modifier.
    bool GetExecuteInAlphaModifierChildren() const { return executeInAlphaModifierChildren; }
    void SetExecuteInAlphaModifierChildren(bool value) { executeInAlphaModifierChildren = value; }

    // A time of 0 sets the sprite renderer's alpha and that of the first of mesh and text label
    // at once, and calls back before returning.
    void AlphaTo(float alpha, float time, EaseFunction easeFunction = {},
                 EndCallBack endCallBack = {});
    // Stops at the current alpha; the callback is not called.
    void AlphaStop() { executeAlpha = false; }
    // Calls the end callback when one is set.
    void OnFinished();
    // Takes the references from the drawables on this object (none where there is none).
    void AssignReferences();

    bool GetExecuteAlpha() const { return executeAlpha; }
    float GetCurrentAlpha() const { return currentAlpha; }
    float GetFinalAlpha() const { return finalAlpha; }
    // The colour written last.
    Color GetColor() const { return color; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetAtOnce(float alpha);
    std::optional<float> ReadAlpha() const;
    void WriteAlpha(float alpha);

    bool executeInAlphaModifierChildren = true;
    bool executeAlpha = false;
    float durationAlpha = 0;
    float startAlpha = 0;
    float finalAlpha = 0;
    float elapsedTimeAlpha = 0;
    float changeInValueAlpha = 0;
    float currentAlpha = 0;
    EaseFunction easeFunctionAlpha;
    EndCallBack AlphaEndedCallBack;
    Color color = Color::White();
};

}  // namespace tollavex
