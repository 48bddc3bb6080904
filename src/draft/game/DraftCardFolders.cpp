#include "draft/game/DraftCardFolders.h"

#include <exception>
#include <system_error>

#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/WriteGate.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace fs = std::filesystem;

namespace {

bool CopyWhole(const std::string& from, const std::string& to) {
    try {
        const std::optional<std::string> bytes = AtomicFile::ReadIfExists(from);
        if (!bytes) {
            Log::Warning("Draft card picture missing: " + from);
            return false;
        }
        AtomicFile::Write(to, *bytes);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not copy the draft card picture " + from + ": " + error.what());
        return false;
    }
}

}  // namespace

Task<> DraftCardFolders::Remove(int64_t draftTeamId, std::shared_ptr<WriteGate> gate) {
    const std::string folder = CustomizedCardUtils::GetCardPicturesFolder(draftTeamId);
    RunInBackground work([folder, gate = std::move(gate)] {
        if (gate)
            gate->Close();
        std::error_code error;
        fs::remove_all(folder, error);
        if (error)
            Log::Error("Could not remove the draft folder " + folder + ": " + error.message());
    });
    co_await work;
}

Task<std::vector<int64_t>> DraftCardFolders::CopyToCollection(std::vector<int64_t> cardIds,
                                                              int64_t draftTeamId) {
    RunInBackground work([cardIds = std::move(cardIds), draftTeamId] {
        std::vector<int64_t> copied;
        for (int64_t id : cardIds) {
            const bool big =
                CopyWhole(CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, draftTeamId),
                          CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1));
            const bool small =
                CopyWhole(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, draftTeamId),
                          CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1));
            if (big && small)
                copied.push_back(id);
        }
        return copied;
    });
    std::vector<int64_t> copied = co_await work;
    co_return copied;
}

int DraftCardFolders::RemoveStaleFolders(const fs::path& root, fs::file_time_type now,
                                         std::chrono::seconds age) {
    int removed = 0;
    std::error_code error;
    fs::directory_iterator listing(root, error);
    if (error)
        return 0;  // no draft folders yet
    for (const fs::directory_entry& entry : listing) {
        std::error_code entryError;
        if (!entry.is_directory(entryError) || entry.is_symlink(entryError))
            continue;
        const fs::file_time_type written = entry.last_write_time(entryError);
        if (entryError || written >= now - age)
            continue;
        fs::remove_all(entry.path(), entryError);
        if (entryError)
            Log::Error("Could not remove the old draft folder " + entry.path().string() + ": " +
                       entryError.message());
        else
            ++removed;
    }
    return removed;
}

Task<> DraftCardFolders::RemoveStale(std::chrono::seconds age) {
    const fs::path root =
        fs::path(AppPaths::PersistentDataPath()) / CustomizedCardUtils::DRAFT_GAME_CARDS_FOLDER;
    RunInBackground work([root, age] {
        const int removed = RemoveStaleFolders(root, fs::file_time_type::clock::now(), age);
        if (removed > 0)
            Log::Info("Removed " + std::to_string(removed) + " old draft folders");
    });
    co_await work;
}

}  // namespace tollavex
