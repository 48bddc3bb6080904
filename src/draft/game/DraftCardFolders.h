#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace tollavex {

class WriteGate;

// The folders the draft game's dealt cards are rendered into (DraftGameCards/<draft team>).
// A draft's folder lives only as long as the draft: left, it is removed; kept, its chosen
// cards' pictures move into the collection first; and at start-up folders that outlived a
// crash for more than a day go. The draft game and the main scene's start-up use it.
class DraftCardFolders {
  public:
    DraftCardFolders() = delete;

    static constexpr std::chrono::hours STALE_AGE{24};

    // Closes `gate`, once a picture write under way has finished, then removes the draft's
    // folder; in the background.
    static Task<> Remove(int64_t draftTeamId, std::shared_ptr<WriteGate> gate);

    // Copies each card's big and small picture from the draft's folder into the collection's,
    // each file written whole; in the background. A picture that is not there is skipped and
    // logged. Completes with the ids of the cards whose two pictures were both copied.
    static Task<std::vector<int64_t>> CopyToCollection(std::vector<int64_t> cardIds,
                                                       int64_t draftTeamId);

    // Removes the draft folders under `root` last written before `now - age`; returns how many.
    // Anything there that is not a folder stays.
    static int RemoveStaleFolders(const std::filesystem::path& root,
                                  std::filesystem::file_time_type now, std::chrono::seconds age);
    // The same for the app's own draft folders, in the background.
    static Task<> RemoveStale(std::chrono::seconds age = STALE_AGE);
};

}  // namespace tollavex
