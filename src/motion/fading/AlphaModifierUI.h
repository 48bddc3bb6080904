#pragma once

#include <functional>
#include <optional>

#include "motion/math/EaseEquations.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiText.h"

namespace tollavex {

// Fades the opacity of an interface element over frame time, as AlphaModifier does for scene
// drawables. A fade drives the first reference that is set: image, text, raw image. A new fade
// replaces the running one, whose callback is dropped.
class AlphaModifierUI : public Component {
  public:
    using EndCallBack = std::function<void()>;
    using EaseFunction = EaseEquations::EaseFunctionDelegate;

    Ref<Image> image;
    Ref<RawImage> rawImage;
    Ref<UiText> tmpText;
    // At creation, take the references from the interface elements on this object.
    bool autoAssignReferences = false;

    bool GetExecuteInAlphaModifierChildren() const { return executeInAlphaModifierChildren; }
    void SetExecuteInAlphaModifierChildren(bool value) { executeInAlphaModifierChildren = value; }

    // A time of 0 (or less) sets the alpha at once and calls back before returning.
    void AlphaTo(float alpha, float time, EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    // Stops at the current alpha; the callback is not called.
    void AlphaStop() { executeAlpha = false; }
    // Calls the end callback when one is set.
    void OnFinished();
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
    Graphic* Target() const;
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
