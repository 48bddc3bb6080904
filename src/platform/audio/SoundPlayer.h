#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Plays clips on the default audio device: one main clip (Play, Stop, loop) and any number of
// overlapping one-shots. On a silent device a sound counts as playing for its clip's length in
// frame time, so the app's timing is the same with or without a sound card.
class SoundPlayer : public Component {
  public:
    // Read by the next Play.
    bool loop = false;

    const std::shared_ptr<const AudioClip>& GetClip() const { return clip; }
    // A different clip stops the main clip that is playing.
    void SetClip(std::shared_ptr<const AudioClip> value);

    float GetVolume() const { return volume; }
    // Clamped to 0..1; reaches the sounds already playing.
    void SetVolume(float value);

    // Starts the clip from its beginning, replacing the main clip if it was playing. A player
    // that is not active and enabled plays nothing.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // True while the main clip or any one-shot sounds.
    bool IsPlaying() const;
    // Plays `oneShot` once at volume × `volumeScale`, over whatever is playing.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  protected:
    void OnDisable() override;

  private:
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool loop = false;
        double startTime = 0;
        AudioDevice::Voice voice;
    };

    bool CanPlay() const;
    Sound Start(std::shared_ptr<const AudioClip> sound, float volumeScale, bool looping) const;
    bool IsSounding(const Sound& sound) const;
    void Halt(const Sound& sound) const;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    std::optional<Sound> main;
    std::vector<Sound> oneShots;
};

}  // namespace tollavex
