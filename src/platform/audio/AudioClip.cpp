#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace tollavex {

namespace {

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One sample frame of the mixer: two channels of 16 bits unless it chose otherwise.
int BytesPerFrame() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return 0;
    return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    return Load(path, AudioDevice::Default());
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path, AudioDevice& device) {
    if (!device.CanDecode()) {
        Log::Error("Sound not loaded, no decoder: " + path);
        return nullptr;
    }
    // Opening it as music reads its headers only, which tell the length.
    MixMusicHandle music(Mix_LoadMUS(path.c_str()));
    const double length = music ? Mix_MusicDuration(music.get()) : -1;
    music.reset();
    if (length >= 0) {
        auto clip = std::make_shared<AudioClip>(Key{}, FileNameOf(path), length);
        clip->path = path;
        return clip;
    }
    // A file the music decoders cannot time is decoded now, which tells both.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Error("Sound not loaded: " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // The mixer closes the file in every case.
    MixChunkHandle chunk(Mix_LoadWAV_RW(file, 1));
    if (!chunk) {
        Log::Error("Sound not loaded: " + path + ": " + Mix_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(
        Key{}, FileNameOf(path), static_cast<double>(chunk->alen) / device.BytesPerSecond());
    clip->chunk = std::move(chunk);
    return clip;
}

Mix_Chunk* AudioClip::Chunk() const {
    std::call_once(decoded, [this] {
        if (path.empty() || chunk || !AudioDevice::Default().CanDecode())
            return;
        chunk.reset(Mix_LoadWAV(path.c_str()));
        if (!chunk)
            Log::Error("Sound not decoded: " + path + ": " + Mix_GetError());
    });
    return chunk.get();
}

std::shared_ptr<const AudioClip> AudioClip::CreateSilent(std::string name, double lengthS) {
    return CreateSilent(std::move(name), lengthS, AudioDevice::Default());
}

std::shared_ptr<const AudioClip> AudioClip::CreateSilent(std::string name, double lengthS,
                                                         AudioDevice& device) {
    const double seconds = std::isfinite(lengthS) && lengthS > 0 ? lengthS : 0.0;
    const int bytesPerFrame = device.CanDecode() ? BytesPerFrame() : 0;
    if (bytesPerFrame == 0) {
        return std::make_shared<AudioClip>(Key{}, std::move(name), seconds);
    }
    const double framesPerSecond = static_cast<double>(device.BytesPerSecond()) / bytesPerFrame;
    const auto frames = static_cast<size_t>(std::llround(seconds * framesPerSecond));
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name),
                                            static_cast<double>(frames) / framesPerSecond);
    // Zero is silence in the mixer's signed 16-bit format.
    clip->samples.assign(frames * static_cast<size_t>(bytesPerFrame), 0);
    if (!clip->samples.empty()) {
        clip->chunk.reset(
            Mix_QuickLoad_RAW(clip->samples.data(), static_cast<Uint32>(clip->samples.size())));
    }
    return clip;
}

}  // namespace tollavex
