#pragma once

#include <map>
#include <memory>
#include <optional>

#include "motion/fading/AlphaModifier.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

// Equips the sprite renderers and text labels of its object and active descendants with
// AlphaModifiers (remembering their alphas) and fades the whole hierarchy through them.
// Switching hasAlphaModifiers off removes every modifier below on the next frame.
class AlphaModifierChildren : public Component {
  public:
    using EndCallBack = AlphaModifier::EndCallBack;
    using EaseFunction = AlphaModifier::EaseFunction;

    bool hasAlphaModifiers = true;

    bool GetIsInitialized() const { return isInitialized; }
    void SetIsInitialized(bool value) { isInitialized = value; }

    // Fades every modifier below that takes part.
    void AlphaTo(float alpha, float time, EaseFunction easeFunction = {});
    // Sets at once the alpha of every drawable below whose modifier takes part.
    void AlphaTo(float alpha);
    // Fades every modifier below that takes part back to the alpha its object had when it was
    // equipped; the callback is passed to each of them.
    void AlphaToInitial(float time, EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    // Equips or strips the hierarchy once, unless that already happened.
    void InitIfNeeded();

    // The alpha recorded for an object when the hierarchy was last equipped.
    std::optional<float> GetInitialAlpha(const SceneObject& object) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ManageAlphaModifiers();
    void AddAlphaModifiers();
    void RemoveAlphaModifiers();
    void Equip(SceneObject& object, float alpha);

    bool isInitialized = false;
    bool prevHasAlphaModifiers = false;
    // Weak keys: a destroyed object's entry can never match a new one at the same address.
    std::map<std::weak_ptr<SceneObject>, float, std::owner_less<>> initialAlphas;
};

}  // namespace tollavex
