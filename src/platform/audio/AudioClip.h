#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/SdlAudioHandles.h"

namespace tollavex {

class AudioDevice;

// A sound, ready to play on any sound player. Shared by the players that hold it. A clip
// loaded from a file knows its length at once and is decoded when it is first played on a
// sounding device: the music's tracks cost nothing until they play, and nothing at all on the
// silent device.
class AudioClip {
    // Only the factories below make clips.
    struct Key {
        explicit Key() = default;
    };

  public:
    AudioClip(Key, std::string name, double lengthS) : name(std::move(name)), lengthS(lengthS) {}

    // WAV, OGG or MP3; none, logged, when the file is missing or cannot be decoded.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    static std::shared_ptr<const AudioClip> Load(const std::string& path, AudioDevice& device);
    // Silence of about `lengthS` seconds (whole sample frames): placeholders and timing runs.
    static std::shared_ptr<const AudioClip> CreateSilent(std::string name, double lengthS);
    static std::shared_ptr<const AudioClip> CreateSilent(std::string name, double lengthS,
                                                         AudioDevice& device);

    const std::string& Name() const { return name; }
    // Seconds.
    double Length() const { return lengthS; }
    // The decoded samples, decoded now when they are not yet; none when the device has no mixer
    // or the file can no longer be decoded (logged once). Such a clip can still be played
    // silently.
    Mix_Chunk* Chunk() const;

  private:
    std::string name;
    double lengthS;
    // Samples of a created clip; declared before the chunk, which points into them.
    std::vector<uint8_t> samples;
    // The file a loaded clip decodes from, once.
    std::string path;
    mutable std::once_flag decoded;
    mutable MixChunkHandle chunk;
};

}  // namespace tollavex
