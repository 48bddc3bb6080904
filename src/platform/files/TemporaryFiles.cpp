#include "platform/files/TemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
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

std::optional<long> ParseProcess(std::string_view digits) {
    long process = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), process);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return process;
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

// The writer's process of "<name>.<digits>.XXXXXX.part"; none for a download without one.
std::optional<long> DownloadProcess(std::string_view name) {
    if (!IsDownloadName(name))
        return std::nullopt;
    const std::string_view rest =
        name.substr(0, name.size() - std::string_view(TemporaryFiles::DOWNLOAD_SUFFIX).size() -
                           DOWNLOAD_RANDOM_LENGTH - 1);
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || !AllDigits(rest.substr(dot + 1)))
        return std::nullopt;
    return ParseProcess(rest.substr(dot + 1));
}

// The writer's process of ".<name>.tmp-<digits>-<digits>"; none for any other name.
std::optional<long> AtomicWriteProcess(std::string_view name) {
    if (!name.starts_with('.'))
        return std::nullopt;
    const std::size_t mark = name.rfind(ATOMIC_MARK);
    if (mark == std::string_view::npos || mark < 2)
        return std::nullopt;
    const std::string_view numbers = name.substr(mark + ATOMIC_MARK.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) ||
        !AllDigits(numbers.substr(dash + 1)))
        return std::nullopt;
    return ParseProcess(numbers.substr(0, dash)).value_or(0);
}

bool IsAtomicWriteName(std::string_view name) {
    return AtomicWriteProcess(name).has_value();
}

// True when the write that made `name` cannot be going on: its process is gone. A process of
// that number may run again (numbers are reused), which only keeps the file until it is old.
bool WriterIsGone(std::string_view name) {
    std::optional<long> process = AtomicWriteProcess(name);
    if (!process)
        process = DownloadProcess(name);
    if (!process || *process <= 0 || *process == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(*process), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string TemporaryFiles::AtomicWriteName(std::string_view name, long process,
                                            unsigned long long counter) {
    return "." + std::string(name) + std::string(ATOMIC_MARK) + std::to_string(process) + "-" +
           std::to_string(counter);
}

std::string TemporaryFiles::DownloadPattern(std::string_view name, long process) {
    return std::string(name) + "." + std::to_string(process) + "." +
           std::string(DOWNLOAD_RANDOM_LENGTH, 'X') + DOWNLOAD_SUFFIX;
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
        if (entryError || (changed > oldest && !WriterIsGone(entry.path().filename().string())))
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
