#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace tollavex {

class Sprite;

enum class CardPictureSize { BIG, SMALL };

// The card pictures the team board and its card chooser show, read from the files the card
// editor wrote: a card is looked up among the fan's own pictures first and only then among
// those of the given draft team.
class CardPictureFiles {
  public:
    CardPictureFiles() = delete;

    // Where to look, in order. A draft team id below 1 means the collection only.
    static std::vector<std::string> CandidatePaths(int64_t cardId, int64_t draftTeamId,
                                                   CardPictureSize size);
    // Decodes the first picture that exists in the background and resumes on the main thread;
    // none when no file has it. Start it on the main thread.
    static Task<std::shared_ptr<Sprite>> Load(int64_t cardId, int64_t draftTeamId,
                                              CardPictureSize size);
};

}  // namespace tollavex
