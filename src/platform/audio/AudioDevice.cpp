#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <mutex>

#include "platform/engine/Log.h"

namespace tollavex {

namespace {

// Enough for music, effects and overlapping one-shots; grown on demand up to the cap.
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
// The silent device's buffer: it plays nothing, and closing SDL's dummy driver waits about
// three buffers' time (65 ms at 1024 frames, which every headless run paid on quitting).
constexpr int kSilentBufferFrames = 128;

struct DefaultSetup {
    std::mutex mutex;
    AudioDeviceOptions options{.silent = true};
    bool opened = false;
};

DefaultSetup& Setup() {
    static DefaultSetup setup;
    return setup;
}

AudioDeviceOptions TakeDefaultOptions() {
    auto& setup = Setup();
    std::lock_guard lock(setup.mutex);
    setup.opened = true;
    return setup.options;
}

int MixerVolume(float volume) {
    const float clamped = std::fmin(std::fmax(volume, 0.0f), 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

bool AudioDevice::ConfigureDefault(AudioDeviceOptions options) {
    auto& setup = Setup();
    std::lock_guard lock(setup.mutex);
    if (setup.opened) {
        Log::Warning("Audio device already open; new settings ignored");
        return false;
    }
    setup.options = options;
    return true;
}

AudioDevice& AudioDevice::Default() {
    static AudioDevice device(TakeDefaultOptions());
    return device;
}

AudioDevice::AudioDevice(AudioDeviceOptions options) {
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted)
        Log::Warning(std::string("Audio: some decoders are missing: ") + Mix_GetError());

    if (!options.silent && OpenMixer(options, nullptr)) {
        silent = false;
        const int channels = Mix_AllocateChannels(kInitialChannels);
        channelGenerations.assign(static_cast<size_t>(channels), 0);
        Log::Info(std::string("Audio: playing through ") + SDL_GetCurrentAudioDriver());
        return;
    }
    if (!options.silent)
        Log::Warning("Audio: no sound device could be opened; playing silently");
    // The dummy driver needs no hardware; it only gives the mixer a format to decode into.
    AudioDeviceOptions silentOptions = options;
    silentOptions.bufferFrames = kSilentBufferFrames;
    if (OpenMixer(silentOptions, "dummy"))
        Log::Info("Audio: silent device");
    else
        Log::Error("Audio: silent device without decoders; clips cannot be loaded from files");
}

AudioDevice::~AudioDevice() {
    CloseMixer();
    Mix_Quit();
}

bool AudioDevice::OpenMixer(const AudioDeviceOptions& options, const char* forcedDriver) {
    // Override priority: otherwise an SDL_AUDIODRIVER variable would win over the forced driver.
    if (forcedDriver)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (forcedDriver)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        Log::Warning(std::string("Audio: SDL audio did not start: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, options.channels, options.bufferFrames) !=
        0) {
        Log::Warning(std::string("Audio: mixer did not open: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    bytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    mixerOpen = true;
    return true;
}

void AudioDevice::CloseMixer() {
    if (!mixerOpen)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
    bytesPerSecond = 0;
    channelGenerations.clear();
}

AudioDevice::Voice AudioDevice::Start(Mix_Chunk& chunk, float volume, bool loop) {
    if (silent || !mixerOpen)
        return {};
    // Only this thread starts sounds, so a channel free now is still free when it starts; its
    // volume is set first so that no buffer plays at the last sound's volume.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && channelGenerations.size() < static_cast<size_t>(kMaxChannels)) {
        const int count = Mix_AllocateChannels(static_cast<int>(channelGenerations.size()) * 2);
        channelGenerations.resize(static_cast<size_t>(count), 0);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) {
        Log::Warning("Audio: every channel is busy; sound not played");
        return {};
    }
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: sound not played: ") + Mix_GetError());
        return {};
    }
    const Voice voice{channel, nextGeneration++};
    channelGenerations[static_cast<size_t>(channel)] = voice.generation;
    return voice;
}

bool AudioDevice::Owns(const Voice& voice) const {
    return voice.channel >= 0 && static_cast<size_t>(voice.channel) < channelGenerations.size() &&
           channelGenerations[static_cast<size_t>(voice.channel)] == voice.generation;
}

void AudioDevice::Stop(const Voice& voice) {
    if (Owns(voice))
        Mix_HaltChannel(voice.channel);
}

void AudioDevice::SetVolume(const Voice& voice, float volume) {
    if (Owns(voice))
        Mix_Volume(voice.channel, MixerVolume(volume));
}

bool AudioDevice::IsPlaying(const Voice& voice) const {
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

}  // namespace tollavex
