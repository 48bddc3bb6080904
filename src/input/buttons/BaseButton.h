#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class AudioClip;
class Touchable;

// Turns a touchable's press and release inside its area into one click, with a sound on
// press and on release.
class BaseButton : public Component {
  public:
    using ClickCallBack = std::function<void(BaseButton&)>;

    // On the same object when unset at creation.
    WeakRef<Touchable> touchable;
    ClickCallBack clickCallBack;
    bool ButtonEnabled = true;
    std::shared_ptr<const AudioClip> pressedAudioClip;
    std::shared_ptr<const AudioClip> unpressedAudioClip;

  protected:
    // Hooks into the touchable; Start hooks again when the touchable was set or added after
    // creation.
    void Awake() override;
    void Start() override;
    virtual void OnClickStartedInside(Touchable& touchable);
    virtual void OnClickEndedInside(Touchable& touchable);
    virtual void OnClickEndedOutside(Touchable& touchable);
    virtual void OnClickHoldingOutside(Touchable& touchable);

  private:
    void HookTouchable();

    WeakRef<Touchable> hookedTouchable;
};

}  // namespace tollavex
