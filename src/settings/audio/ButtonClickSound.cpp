#include "settings/audio/ButtonClickSound.h"

#include "core/singleton/Singleton.h"
#include "settings/audio/AudioManager.h"

namespace tollavex {

void ButtonClickSound::OnPointerDown(PointerEventData& /*eventData*/) {
    PlayPressed();
}

void ButtonClickSound::OnPointerClick(PointerEventData& /*eventData*/) {
    PlayPressed();
}

void ButtonClickSound::PlayPressed() const {
    if (!buttonPressedAudioClip)
        return;
    if (AudioManager* audio = Singleton::GetFirst<AudioManager>())
        audio->PlayFX(buttonPressedAudioClip);
}

}  // namespace tollavex
