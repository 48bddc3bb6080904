#pragma once

#include <SDL_mixer.h>

#include <memory>

namespace tollavex {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using MixChunkHandle = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

}  // namespace tollavex
