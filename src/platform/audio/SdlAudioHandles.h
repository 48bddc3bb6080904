#pragma once

#include <SDL_mixer.h>

#include <memory>

namespace tollavex {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using MixChunkHandle = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

struct MixMusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MixMusicHandle = std::unique_ptr<Mix_Music, MixMusicDeleter>;

}  // namespace tollavex
