#pragma once

// The file half of keeping cards with their pictures, for CardPicturesKeeper (and its tests):
// one pass over the data folder, in the background, that removes what killed writes left and
// finds the cards whose pictures are missing.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/files/TemporaryFiles.h"

namespace tollavex {

struct CardFilesSweepRequest {
    std::string dataFolder;
    // Swept for temporaries too, without their subfolders.
    std::vector<std::string> otherFolders;
    // Every saved card, in list order.
    std::vector<int64_t> cardIds;
    // Only files older than this can be leftovers of another run.
    std::filesystem::file_time_type startedAt;
    std::chrono::seconds leftoverAge{60};
    // False keeps pictures and photos without a card (they are only counted).
    bool removeOrphans = true;
};

struct CardFilesSweepResult {
    TemporaryFiles::Swept leftovers;
    // Card pictures and photos that belong to no saved card: removed, or found when kept.
    std::vector<std::string> orphans;
    // Saved cards whose big or small picture is missing or empty, in list order.
    std::vector<int64_t> missingPictures;
};

// Blocks; run it in the background.
CardFilesSweepResult SweepCardFiles(const CardFilesSweepRequest& request);

// The card id of a collection picture ("<id>big.png", "<id>small.png") or a photo
// ("<id>.png"); false for any other name.
bool CardIdOfPicture(const std::string& name, bool photo, int64_t& id);

}  // namespace tollavex
