#include "platform/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

void SoundPlayer::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip)
        return;
    if (main) {
        Halt(*main);
        main.reset();
    }
    clip = std::move(value);
}

void SoundPlayer::SetVolume(float value) {
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    auto& device = AudioDevice::Default();
    if (main)
        device.SetVolume(main->voice, volume);
    for (const auto& shot : oneShots)
        device.SetVolume(shot.voice, volume * shot.volumeScale);
}

void SoundPlayer::Play() {
    if (!clip || !CanPlay())
        return;
    if (main)
        Halt(*main);
    main = Start(clip, 1, loop);
}

void SoundPlayer::Stop() {
    if (main)
        Halt(*main);
    main.reset();
    for (const auto& shot : oneShots)
        Halt(shot);
    oneShots.clear();
}

bool SoundPlayer::IsPlaying() const {
    if (main && IsSounding(*main))
        return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [this](const Sound& shot) { return IsSounding(shot); });
}

void SoundPlayer::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !CanPlay())
        return;
    std::erase_if(oneShots, [this](const Sound& shot) { return !IsSounding(shot); });
    oneShots.push_back(Start(std::move(oneShot), std::max(volumeScale, 0.0f), false));
}

void SoundPlayer::OnDisable() {
    Stop();
}

bool SoundPlayer::CanPlay() const {
    if (IsActiveAndEnabled())
        return true;
    Log::Warning("Sound not played: the player on '" + GetSceneObject().name + "' is inactive");
    return false;
}

SoundPlayer::Sound SoundPlayer::Start(std::shared_ptr<const AudioClip> sound, float volumeScale,
                                      bool looping) const {
    Sound started{std::move(sound), volumeScale, looping, GetEngine().Time().time, {}};
    // A silent device plays nothing, so its clips are never decoded.
    if (AudioDevice::Default().IsSilent())
        return started;
    if (Mix_Chunk* chunk = started.clip->Chunk())
        started.voice = AudioDevice::Default().Start(*chunk, volume * volumeScale, looping);
    return started;
}

bool SoundPlayer::IsSounding(const Sound& sound) const {
    auto& device = AudioDevice::Default();
    if (!device.IsSilent())
        return device.IsPlaying(sound.voice);
    if (sound.loop)
        return true;
    return GetEngine().Time().time - sound.startTime < sound.clip->Length();
}

void SoundPlayer::Halt(const Sound& sound) const {
    AudioDevice::Default().Stop(sound.voice);
}

}  // namespace tollavex
