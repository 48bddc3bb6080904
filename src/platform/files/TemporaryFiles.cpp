#include "platform/files/TemporaryFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace tollavex {

namespace {

constexpr std::string_view ATOMIC_MARK = ".tmp-";
constexpr std::size_t DOWNLOAD_RANDOM_LENGTH = 6;

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// ".<name>.tmp-<digits>-<digits>"
bool IsAtomicWriteName(std::string_view name) {
    if (!name.starts_with('.'))
        return false;
    const std::size_t mark = name.rfind(ATOMIC_MARK);
    if (mark == std::string_view::npos || mark < 2)
        return false;
    const std::string_view numbers = name.substr(mark + ATOMIC_MARK.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
           AllDigits(numbers.substr(dash + 1));
}

// "<name>.XXXXXX.part", the X letters or digits.
bool IsDownloadName(std::string_view name) {
    const std::string_view suffix = TemporaryFiles::DOWNLOAD_SUFFIX;
    if (!name.ends_with(suffix) || name.size() < suffix.size() + DOWNLOAD_RANDOM_LENGTH + 2)
        return false;
    const std::string_view stem = name.substr(0, name.size() - suffix.size());
    const std::string_view random = stem.substr(stem.size() - DOWNLOAD_RANDOM_LENGTH);
    return stem[stem.size() - DOWNLOAD_RANDOM_LENGTH - 1] == '.' &&
           std::all_of(random.begin(), random.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

std::string TemporaryFiles::AtomicWriteName(std::string_view name, long process,
                                            unsigned long long counter) {
    return "." + std::string(name) + std::string(ATOMIC_MARK) + std::to_string(process) + "-" +
           std::to_string(counter);
}

std::string TemporaryFiles::DownloadPattern(std::string_view name) {
    return std::string(name) + "." + std::string(DOWNLOAD_RANDOM_LENGTH, 'X') + DOWNLOAD_SUFFIX;
}

bool TemporaryFiles::IsTemporaryName(std::string_view name) {
    return IsAtomicWriteName(name) || IsDownloadName(name);
}

TemporaryFiles::Swept TemporaryFiles::RemoveLeftovers(const std::string& folder, bool recursive,
                                                      std::chrono::seconds minAge) {
    namespace fs = std::filesystem;
    Swept swept;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return swept;
    const auto oldest = fs::file_time_type::clock::now() - minAge;
    auto consider = [&](const fs::directory_entry& entry) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError) ||
            !IsTemporaryName(entry.path().filename().string()))
            return;
        const auto changed = entry.last_write_time(entryError);
        if (entryError || changed > oldest)
            return;
        const std::uintmax_t size = entry.file_size(entryError);
        if (fs::remove(entry.path(), entryError)) {
            ++swept.files;
            swept.bytes += entryError ? 0 : size;
        } else if (entryError) {
            Log::Warning("Cannot remove the leftover " + entry.path().string() + ": " +
                         entryError.message());
        }
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            consider(*it);
    } else {
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            consider(*it);
    }
    if (error)
        Log::Warning("Cannot look through " + folder + " for leftovers: " + error.message());
    return swept;
}

}  // namespace tollavex
