#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

// Keeps downloaded files in a cache folder of the persistent data folder: answers from disk
// when the file is there, downloads it once however many ask at the same time, and keeps the
// folder under its size limit, oldest files first. Registered as a singleton; main thread only.
//
// A request may bring a check of what the file must hold (a picture, say). It runs in the
// background, on a new download and once per run on a file cached before; a file that fails
// it is removed, so it is never cached, and its address is answered with a failure at once for
// badAnswerMemorySeconds, so a server that answers nonsense is not asked again and again.
class DownloadCacher : public Component, public SingletonEntry::Listener {
  public:
    static constexpr const char* DEFAULT_CACHE_DIRECTORY = "PictureCache";
    static constexpr int64_t DEFAULT_MAX_CACHE_DIRECTORY_SIZE_BYTES = 200LL * 1024 * 1024;
    static constexpr int WAITING_GET_TIMEOUT_MS = 10000;
    // A file handed out this recently is never trimmed: its requester may still be reading it.
    static constexpr std::chrono::seconds HANDED_OUT_KEEP{60};

    static constexpr double DEFAULT_BAD_ANSWER_MEMORY_SECONDS = 300;

    // `error` is none when `cachedPath` holds the file.
    using OnDownloadCompleted = std::function<void(
        int64_t downloadId, const std::string& url, const std::string& relativePathInCacheFolder,
        const std::string& cachedPath, std::exception_ptr error)>;
    // True when the file at `path` holds what was asked for; else false with the reason in
    // `whyNot`. Runs on a background thread.
    using CheckFile = std::function<bool(const std::string& path, std::string& whyNot)>;

    struct WaitingGet {
        int64_t downloadId = 0;
        std::string url;
        std::string relativePathInCacheFolder;
        OnDownloadCompleted onDownloadCompleted;
        int32_t timeoutMs = WAITING_GET_TIMEOUT_MS;
        CheckFile check;
    };

    // Set in the scene.
    std::string cacheDirectory = DEFAULT_CACHE_DIRECTORY;
    int64_t maxCacheDirectorySizeBytes = DEFAULT_MAX_CACHE_DIRECTORY_SIZE_BYTES;
    double badAnswerMemorySeconds = DEFAULT_BAD_ANSWER_MEMORY_SECONDS;

    void OnSingletonReady(bool isActiveSingleton) override;

    // Answers at once from a cached file, else downloads it (or waits for the download already
    // running for `url`). The callback always comes, on the main thread.
    void Get(int64_t downloadId, const std::string& url,
             const std::string& relativePathInCacheFolder, OnDownloadCompleted callback,
             int timeoutMs, CheckFile check = {});
    std::string GetCachedPath(const std::string& relativePathInCacheFolder);

    // The persistent data folder + "/" + cacheDirectory.
    const std::string& CachePath();
    const std::vector<std::string>& UrlsInProgress() const { return urlsInProgress; }
    const std::vector<WaitingGet>& WaitingGets() const { return waitingGets; }
    // True while files over the limit are being found and deleted.
    bool IsTrimmingCache() const { return trimRunning; }

  protected:
    void OnDisable() override;

  private:
    using Clock = std::chrono::steady_clock;

    // Checks the file of `request` in the background, then calls Finish.
    static Task<> Check(WeakRef<DownloadCacher> self, WaitingGet request, std::string cachedPath,
                        bool downloaded);
    void Finish(const WaitingGet& request, const std::string& cachedPath, std::exception_ptr error,
                bool downloaded);
    void RememberBadAnswer(const std::string& url, const std::string& why);
    void CompleteWaitingGets();
    // `justDownloaded` survives whatever the creation times say: its requester reads it next.
    void EnsureCacheDoesNotExceedMaxSize(const std::string& justDownloaded);
    void RememberHandedOut(const std::string& cachedPath);
    // The files handed out within HANDED_OUT_KEEP; older entries are forgotten.
    std::vector<std::string> RecentlyHandedOut();
    Routine TrimCache();

    std::string cachePath;
    std::vector<std::string> urlsInProgress;
    // Addresses whose cached file passed its check in this run.
    std::unordered_set<std::string> checkedUrls;
    // Addresses whose answer failed its check, with when and why.
    std::unordered_map<std::string, std::pair<Clock::time_point, std::string>> badAnswers;
    std::vector<WaitingGet> waitingGets;
    bool trimRunning = false;
    bool trimAgain = false;
    std::vector<std::string> filesToKeep;
    std::map<std::string, std::chrono::steady_clock::time_point> handedOut;
};

}  // namespace tollavex
