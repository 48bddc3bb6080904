#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton/SingletonEntry.h"
#include "motion/timers/Delayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class AudioManager;

// The endless music playlist: plays audioClips in a shuffled order through the audio manager,
// starting each next track mixTimeS seconds before the current one ends, reshuffling after the
// last, and never playing one track twice in a row.
class BackgroundSound : public Component, public SingletonEntry::Listener {
  public:
    // Set in the scene.
    std::vector<std::shared_ptr<const AudioClip>> audioClips;
    // Times the tracks; added to this object when the scene gives none.
    WeakRef<Delayer> delayer;
    // The registry key of the audio manager to play through.
    std::string audioManagerSingletonName = "AudioManager";
    int32_t currentIndex = 0;

    // As the active one, waits for the audio manager, then shuffles and starts playing.
    void OnSingletonReady(bool isActiveSingleton) override;

    // Plays the track at currentIndex and schedules the next one.
    void Play();

  private:
    Routine StartWhenAudioManagerIsReady();
    AudioManager* FindAudioManager();
    void PlayNext(const std::shared_ptr<const AudioClip>& justPlayed);

    bool started = false;
    bool reportedWrongType = false;
};

}  // namespace tollavex
