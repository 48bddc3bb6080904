#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace tollavex {

struct AudioDeviceOptions {
    // No sound at all (headless runs); also the fallback when no sound card opens.
    bool silent = false;
    int frequency = 44100;
    int channels = 2;
    int bufferFrames = 1024;
};

// The process's sound output on SDL2_mixer. SDL_AUDIODRIVER picks the driver as usual.
//
// A silent device still decodes clips (through SDL's dummy driver, which needs no sound card)
// but plays nothing: sound players then count a clip as playing for its length in frame time.
class AudioDevice {
  public:
    // A mixer channel taken by one start of a chunk; stale once the channel is reused.
    struct Voice {
        int channel = -1;
        uint64_t generation = 0;
    };

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Sets how the device opens; only before its first use (false, logged, afterwards).
    static bool ConfigureDefault(AudioDeviceOptions options);
    // The device every sound player uses, opened at first use; silent unless configured.
    static AudioDevice& Default();

    bool IsSilent() const { return silent; }
    // Clips can be decoded from files.
    bool CanDecode() const { return mixerOpen; }
    // Decoded clips are in the mixer's format; 0 when nothing decodes.
    int BytesPerSecond() const { return bytesPerSecond; }

    // Real playback only; on a silent device Start gives a voice that never plays.
    Voice Start(Mix_Chunk& chunk, float volume, bool loop);
    void Stop(const Voice& voice);
    void SetVolume(const Voice& voice, float volume);
    bool IsPlaying(const Voice& voice) const;

  private:
    explicit AudioDevice(AudioDeviceOptions options);
    bool OpenMixer(const AudioDeviceOptions& options, const char* forcedDriver);
    void CloseMixer();
    bool Owns(const Voice& voice) const;

    bool silent = true;
    bool mixerOpen = false;
    int bytesPerSecond = 0;
    std::vector<uint64_t> channelGenerations;
    uint64_t nextGeneration = 1;
};

}  // namespace tollavex
