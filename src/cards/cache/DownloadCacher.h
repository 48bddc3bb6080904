#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Keeps downloaded files in a cache folder of the persistent data folder: answers from disk
// when the file is there, downloads it once however many ask at the same time, and keeps the
// folder under its size limit, oldest files first. Registered as a singleton; main thread only.
class DownloadCacher : public Component, public SingletonEntry::Listener {
  public:
    static constexpr const char* DEFAULT_CACHE_DIRECTORY = "PictureCache";
    static constexpr int64_t DEFAULT_MAX_CACHE_DIRECTORY_SIZE_BYTES = 200LL * 1024 * 1024;
    static constexpr int WAITING_GET_TIMEOUT_MS = 10000;
    // A file handed out this recently is never trimmed: its requester may still be reading it.
    static constexpr std::chrono::seconds HANDED_OUT_KEEP{60};

    // `error` is none when `cachedPath` holds the file.
    using OnDownloadCompleted = std::function<void(
        int64_t downloadId, const std::string& url, const std::string& relativePathInCacheFolder,
        const std::string& cachedPath, std::exception_ptr error)>;

    struct WaitingGet {
        int64_t downloadId = 0;
        std::string url;
        std::string relativePathInCacheFolder;
        OnDownloadCompleted onDownloadCompleted;
        int32_t timeoutMs = WAITING_GET_TIMEOUT_MS;
    };

    // Set in the scene.
    std::string cacheDirectory = DEFAULT_CACHE_DIRECTORY;
    int64_t maxCacheDirectorySizeBytes = DEFAULT_MAX_CACHE_DIRECTORY_SIZE_BYTES;

    void OnSingletonReady(bool isActiveSingleton) override;

    // Answers at once from a cached file, else downloads it (or waits for the download already
    // running for `url`). The callback always comes, on the main thread.
    void Get(int64_t downloadId, const std::string& url,
             const std::string& relativePathInCacheFolder, OnDownloadCompleted callback,
             int timeoutMs);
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
    void OnDownloaded(int64_t downloadId, const std::string& url,
                      const std::string& relativePathInCacheFolder, const std::string& cachedPath,
                      const OnDownloadCompleted& callback, std::exception_ptr error);
    void CompleteWaitingGets();
    // `justDownloaded` survives whatever the creation times say: its requester reads it next.
    void EnsureCacheDoesNotExceedMaxSize(const std::string& justDownloaded);
    void RememberHandedOut(const std::string& cachedPath);
    // The files handed out within HANDED_OUT_KEEP; older entries are forgotten.
    std::vector<std::string> RecentlyHandedOut();
    Routine TrimCache();

    std::string cachePath;
    std::vector<std::string> urlsInProgress;
    std::vector<WaitingGet> waitingGets;
    bool trimRunning = false;
    bool trimAgain = false;
    std::vector<std::string> filesToKeep;
    std::map<std::string, std::chrono::steady_clock::time_point> handedOut;
};

}  // namespace tollavex
