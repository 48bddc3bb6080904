#include "settings/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "motion/math/MathUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/PreferenceStore.h"

namespace tollavex {

void AudioManager::Awake() {
    if (!delayer)
        delayer = GetSceneObject().AddComponent<Delayer>();
    UpdateVolume();
}

PreferenceStore& AudioManager::Preferences() const {
    return preferences ? *preferences : PreferenceStore::Default();
}

void AudioManager::PlayBackgroundSound(std::shared_ptr<const AudioClip> clip) {
    if (currentAudioSource && currentAudioSource->GetClip() == clip)
        return;
    currentBackgroundSound = clip;

    if (!currentAudioSource || currentAudioSource == audioSource2) {
        currentAudioSource = audioSource1;
        otherAudioSource = audioSource2;
    } else {
        currentAudioSource = audioSource2;
        otherAudioSource = audioSource1;
    }
    // A stop still pending belongs to the player that now fades in: it must not cut the new
    // track off.
    if (pendingStop && delayer)
        delayer->RemoveDelay(pendingStop);
    pendingStop.reset();

    currentMaxVolume = GetBackgroundVolume();
    otherMaxVolume = otherAudioSource ? otherAudioSource->GetVolume() : 0.0f;
    isChangingBgSound = true;
    elapsedTimeS = 0;

    if (!currentAudioSource) {
        Log::Error("AudioManager has no music player");
        return;
    }
    currentAudioSource->SetClip(std::move(clip));
    currentAudioSource->SetVolume(0);
    currentAudioSource->Play();

    if (otherAudioSource && otherAudioSource->IsPlaying() && delayer) {
        WeakRef<AudioManager> self(*this);
        WeakRef<SoundPlayer> fadingOut = otherAudioSource;
        pendingStop = delayer->AddDelay(mixTimeS, [self, fadingOut](Delayer::Delay&) {
            if (self)
                self->pendingStop.reset();
            if (fadingOut)
                fadingOut->Stop();
        });
    }
}

void AudioManager::Update() {
    if (!isChangingBgSound)
        return;
    if (elapsedTimeS >= mixTimeS) {
        currentVolume = currentMaxVolume;
        otherVolume = 0;
        isChangingBgSound = false;
    } else {
        currentVolume = MathUtils::NormalizeValue(elapsedTimeS, 0, currentMaxVolume, 0, mixTimeS);
        otherVolume = MathUtils::NormalizeValue(elapsedTimeS, otherMaxVolume, 0, 0, mixTimeS);
        elapsedTimeS += static_cast<float>(GetEngine().Time().deltaTime);
    }
    if (currentAudioSource)
        currentAudioSource->SetVolume(currentVolume);
    if (otherAudioSource)
        otherAudioSource->SetVolume(otherVolume);
}

void AudioManager::PlayFX(std::shared_ptr<const AudioClip> clip) {
    if (!clip || !sfxSource)
        return;
    sfxSource->PlayOneShot(std::move(clip));
}

void AudioManager::UpdateVolume() {
    UpdateBackgroundVolume();
    UpdateSFXVolume();
}

void AudioManager::UpdateBackgroundVolume() {
    currentMaxVolume = GetBackgroundVolume();
    if (audioSource1)
        audioSource1->SetVolume(currentMaxVolume);
    if (audioSource2)
        audioSource2->SetVolume(currentMaxVolume);
}

void AudioManager::UpdateSFXVolume() {
    if (sfxSource)
        sfxSource->SetVolume(GetSFXVolume());
}

float AudioManager::GetBackgroundVolume() const {
    return Preferences().GetFloat(backgroundVolumePrefsKey, DEFAULT_VOLUME);
}

float AudioManager::GetSFXVolume() const {
    return Preferences().GetFloat(effectsVolumePrefsKey, DEFAULT_VOLUME);
}

void AudioManager::SetBackgroundVolume(float volume) {
    StoreVolume(backgroundVolumePrefsKey, volume);
    UpdateBackgroundVolume();
}

void AudioManager::SetSFXVolume(float volume) {
    StoreVolume(effectsVolumePrefsKey, volume);
    UpdateSFXVolume();
}

void AudioManager::StoreVolume(const std::string& key, float volume) {
    if (std::isnan(volume)) {
        Log::Warning("Volume not stored: not a number");
        return;
    }
    auto& store = Preferences();
    store.SetFloat(key, std::clamp(volume, 0.0f, MAX_VOLUME));
    // A volume switch is rare and should survive a crash.
    store.Save();
}

}  // namespace tollavex
