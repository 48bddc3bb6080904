#pragma once

#include <memory>
#include <string>

#include "motion/timers/Delayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class PreferenceStore;

// Music and sound effects of the whole app, kept across scene loads. Music changes cross-fade
// over mixTimeS seconds between two players used in turn; effects play one-shot on a third.
// The two volumes (0 to 1, 0.5 until first set) live in the preference store.
class AudioManager : public Component {
  public:
    static constexpr float MAX_VOLUME = 1.0f;
    static constexpr float DEFAULT_VOLUME = 0.5f;

    // Set in the scene.
    WeakRef<SoundPlayer> audioSource1;
    WeakRef<SoundPlayer> audioSource2;
    WeakRef<SoundPlayer> sfxSource;
    float mixTimeS = 2;
    // Stops the faded-out player; the manager adds its own when the scene gives none.
    WeakRef<Delayer> delayer;
    std::string backgroundVolumePrefsKey = "BackgroundVolume";
    std::string effectsVolumePrefsKey = "EffectsVolume";
    // Where the volumes are kept; none means the app's default store.
    PreferenceStore* preferences = nullptr;

    float MixTimeS() const { return mixTimeS; }
    void SetMixTimeS(float value) { mixTimeS = value; }
    const std::string& BackgroundVolumePrefsKey() const { return backgroundVolumePrefsKey; }
    const std::string& EffectsVolumePrefsKey() const { return effectsVolumePrefsKey; }
    // The track last asked for.
    const std::shared_ptr<const AudioClip>& CurrentBackgroundSound() const {
        return currentBackgroundSound;
    }

    // Fades `clip` in on the idle music player and the playing one out; a clip that the
    // current player already holds is left as it is.
    void PlayBackgroundSound(std::shared_ptr<const AudioClip> clip);
    // Plays `clip` once over any effect already playing; nothing without a clip.
    void PlayFX(std::shared_ptr<const AudioClip> clip);

    void UpdateVolume();
    void UpdateBackgroundVolume();
    void UpdateSFXVolume();
    float GetBackgroundVolume() const;
    float GetSFXVolume() const;
    // Stored at once (clamped to 0..MAX_VOLUME) and applied to the players.
    void SetBackgroundVolume(float volume);
    void SetSFXVolume(float volume);

  protected:
    void Awake() override;
    void Update() override;

  private:
    PreferenceStore& Preferences() const;
    void StoreVolume(const std::string& key, float volume);

    WeakRef<SoundPlayer> currentAudioSource;
    WeakRef<SoundPlayer> otherAudioSource;
    bool isChangingBgSound = false;
    float currentMaxVolume = 0;
    float otherMaxVolume = 0;
    float currentVolume = 0;
    float otherVolume = 0;
    float elapsedTimeS = 0;
    std::shared_ptr<const AudioClip> currentBackgroundSound;
    // The stop of the player fading out, cancelled when that player is chosen again early.
    Delayer::DelayHandle pendingStop;
};

}  // namespace tollavex
