#pragma once

// The temporary files the app's writers keep beside a file while they write it, and the sweep
// that removes those a killed process left behind. AtomicFile and PartialFile name their
// temporaries here; the card store's start-up work sweeps the app's folders with it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tollavex {

class TemporaryFiles {
  public:
    TemporaryFiles() = delete;

    // A whole-file write's temporary: ".<name>.tmp-<process>-<counter>" beside the target.
    static std::string AtomicWriteName(std::string_view name, long process,
                                       unsigned long long counter);
    // A download's temporary: "<name>.<process>.XXXXXX.part" beside the target, for mkstemps
    // (earlier runs wrote "<name>.XXXXXX.part").
    static constexpr const char* DOWNLOAD_SUFFIX = ".part";
    static std::string DownloadPattern(std::string_view name, long process);

    // True for names made by AtomicWriteName or DownloadPattern, and nothing else.
    static bool IsTemporaryName(std::string_view name);

    // Removes the temporary files in `folder` (and its subfolders with `recursive`) that were
    // last changed more than `minAge` ago, or whose writing process is gone: a write still
    // going on, in this process or another run, is younger. Never follows links. Returns how
    // many were removed and how many bytes they held; errors are logged and skipped.
    struct Swept {
        std::size_t files = 0;
        std::uintmax_t bytes = 0;
    };
    static Swept RemoveLeftovers(const std::string& folder, bool recursive,
                                 std::chrono::seconds minAge);
};

}  // namespace tollavex
