#include "input/buttons/BaseButton.h"

#include "core/singleton/Singleton.h"
#include "input/touch/Touchable.h"
#include "platform/engine/SceneObject.h"
#include "settings/audio/AudioManager.h"

namespace tollavex {

namespace {

void PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip)
        return;
    if (AudioManager* audio = Singleton::GetFirst<AudioManager>())
        audio->PlayFX(clip);
}

}  // namespace

void BaseButton::Awake() {
    HookTouchable();
}

void BaseButton::Start() {
    HookTouchable();
}

void BaseButton::HookTouchable() {
    if (!touchable)
        touchable = GetSceneObject().GetComponent<Touchable>();
    Touchable* target = touchable.Get();
    if (!target || hookedTouchable.Get() == target)
        return;
    hookedTouchable = touchable;

    // The touchable may outlive the button (another object's), so the hooks hold it weakly.
    WeakRef<BaseButton> self(*this);
    auto live = [self]() -> BaseButton* {
        BaseButton* button = self.Get();
        return button && !button->IsDestroyed() && button->ButtonEnabled ? button : nullptr;
    };
    target->OnClickStartedInsideCallBack = [live](Touchable& t) {
        if (BaseButton* button = live()) {
            button->OnClickStartedInside(t);
            PlayEffect(button->pressedAudioClip);
        }
    };
    target->OnClickEndedInsideCallBack = [live](Touchable& t) {
        if (BaseButton* button = live()) {
            // The click callback may switch the button off or drop its clip; the release
            // sound belongs to this click.
            auto clip = button->unpressedAudioClip;
            button->OnClickEndedInside(t);
            PlayEffect(clip);
        }
    };
    target->OnClickEndedOutsideCallBack = [live](Touchable& t) {
        if (BaseButton* button = live())
            button->OnClickEndedOutside(t);
    };
    target->OnClickHoldingOutsideCallBack = [live](Touchable& t) {
        if (BaseButton* button = live())
            button->OnClickHoldingOutside(t);
    };
}

void BaseButton::OnClickStartedInside(Touchable& /*touchable*/) {}

void BaseButton::OnClickEndedInside(Touchable& /*touchable*/) {
    if (!clickCallBack)
        return;
    ClickCallBack running = clickCallBack;
    running(*this);
}

void BaseButton::OnClickEndedOutside(Touchable& /*touchable*/) {}

void BaseButton::OnClickHoldingOutside(Touchable& /*touchable*/) {}

}  // namespace tollavex
