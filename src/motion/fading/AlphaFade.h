#pragma once

#include <functional>
#include <optional>

#include "motion/math/EaseEquations.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace tollavex {

// The fade both alpha modifiers share: from the target's alpha to a final one over frame
// time, eased, with a callback at the end. What is faded is the subclass's: it reads and
// writes the target's alpha. A new fade replaces the running one, whose callback is dropped.
class AlphaFade : public Component {
  public:
    using EndCallBack = std::function<void()>;
    using EaseFunction = EaseEquations::EaseFunctionDelegate;

    // Whether an AlphaModifierChildren above may drive this modifier.
    bool GetExecuteInAlphaModifierChildren() const { return executeInAlphaModifierChildren; }
    void SetExecuteInAlphaModifierChildren(bool value) { executeInAlphaModifierChildren = value; }

    // A time of 0 (or less) sets the alpha at once and calls back before returning.
    void AlphaTo(float alpha, float time, EaseFunction easeFunction = {},
                 EndCallBack endCallBack = {});
    // Stops at the current alpha; the callback is not called.
    void AlphaStop() { executeAlpha = false; }
    // Calls the end callback when one is set.
    void OnFinished();

    bool GetExecuteAlpha() const { return executeAlpha; }
    float GetCurrentAlpha() const { return currentAlpha; }
    float GetFinalAlpha() const { return finalAlpha; }
    // The colour written last.
    Color GetColor() const { return color; }

  protected:
    void Update() override;

    // The target's alpha now; none when there is no target.
    virtual std::optional<float> ReadAlpha() const = 0;
    virtual void WriteAlpha(float alpha) = 0;
    // A fade without time; by default the same as one step's write.
    virtual void SetAtOnce(float alpha) { WriteAlpha(alpha); }

    Color color = Color::White();

  private:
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
};

}  // namespace tollavex
