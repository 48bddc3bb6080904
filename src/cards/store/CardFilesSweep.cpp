/*
 * Goes through the card files once: it clears old temporary files, then deals with pictures and
 * photos whose id belongs to no saved card, and last lists the saved cards that lack a picture. It
 * works from the ids and the start time in the request and reads no live card list, which lets it
 * run in the background. Each step adds to the same result.
 */
#include "cards/store/CardFilesSweep.h"

#include <charconv>
#include <system_error>

#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/Log.h"

namespace tollavex {

namespace {

namespace fs = std::filesystem;

bool ParseId(std::string_view text, int64_t& id) {
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that does not fit, so "12a" parses as 12 and only
    // the check of `end` refuses it. A number too large for the id comes back as an error.
    return error == std::errc() && end == text.data() + text.size() &&
           std::to_string(id) == text;  // "007" or "+7" are no names the app writes
}

bool IsMissingOrEmpty(const std::string& path) {
    std::error_code error;
    // The error is read last so that it also covers file_size, for a file that vanishes between
    // the two calls.
    return !fs::is_regular_file(path, error) || fs::file_size(path, error) == 0 || error;
}

// Goes through `folder` (not its subfolders) and removes, or counts, the pictures of cards
// that are not saved.
void SweepOrphans(const std::string& folder, bool photos, const CardFilesSweepRequest& request,
                  const std::unordered_set<int64_t>& saved, CardFilesSweepResult& result) {
    std::error_code error;
    // A folder that cannot be opened sets the error and the loop never starts; a failed step
    // forward ends it.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        int64_t id = 0;
        // is_regular_file follows links, so links need their own check.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError) ||
            !CardIdOfPicture(it->path().filename().string(), photos, id) || saved.contains(id))
            continue;
        // A card being saved now writes its pictures before its record.
        if (it->last_write_time(entryError) >= request.startedAt || entryError)
            continue;
        // When orphans are kept, nothing is removed and the file is only listed. One that could
        // not be removed is logged and left out of the list.
        if (request.removeOrphans && !fs::remove(it->path(), entryError)) {
            Log::Warning("Cannot remove " + it->path().string() + ": " + entryError.message());
            continue;
        }
        result.orphans.push_back(it->path().string());
    }
}

}  // namespace

// Use `id` only after true: "12big.png" read as a photo returns false but may already have set it
// to 12.
bool CardIdOfPicture(const std::string& name, bool photo, int64_t& id) {
    if (photo)
        return name.ends_with(".png") &&
               ParseId(std::string_view(name).substr(0, name.size() - 4), id);
    for (std::string_view suffix : {"big.png", "small.png"}) {
        if (name.ends_with(suffix))
            return ParseId(std::string_view(name).substr(0, name.size() - suffix.size()), id);
    }
    return false;
}

CardFilesSweepResult SweepCardFiles(const CardFilesSweepRequest& request) {
    CardFilesSweepResult result;
    result.leftovers =
        TemporaryFiles::RemoveLeftovers(request.dataFolder, true, request.leftoverAge);
    for (const std::string& folder : request.otherFolders) {
        const TemporaryFiles::Swept swept =
            TemporaryFiles::RemoveLeftovers(folder, false, request.leftoverAge);
        result.leftovers.files += swept.files;
        result.leftovers.bytes += swept.bytes;
    }

    // The set serves the lookups only; the last loop walks the request's own list to keep its
    // order.
    const std::unordered_set<int64_t> saved(request.cardIds.begin(), request.cardIds.end());
    SweepOrphans(request.dataFolder + "/" + CustomizedCardUtils::CUSTOMIZED_CARDS_FOLDER, false,
                 request, saved, result);
    SweepOrphans(request.dataFolder + "/" + CustomizedCardUtils::PLAYER_IMAGES_FOLDER, true,
                 request, saved, result);

    for (const int64_t id : request.cardIds) {
        // One absent layout is enough to list the card, and it is listed once even if both are
        // absent.
        if (IsMissingOrEmpty(CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1)) ||
            IsMissingOrEmpty(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1)))
            result.missingPictures.push_back(id);
    }
    return result;
}

}  // namespace tollavex
