#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SdlAudioHandles.h"

namespace tollavex {

class AudioDevice;

// A decoded sound, ready to play on any sound player. Shared by the players that hold it.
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
    // None when the device has no mixer; such a clip can still be played silently.
    Mix_Chunk* Chunk() const { return chunk.get(); }

  private:
    std::string name;
    double lengthS;
    // Samples of a created clip; declared before the chunk, which points into them.
    std::vector<uint8_t> samples;
    MixChunkHandle chunk;
};

}  // namespace tollavex
