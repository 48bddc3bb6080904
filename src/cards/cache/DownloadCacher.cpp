#include "cards/cache/DownloadCacher.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "cards/cache/CacheFolderTrim.h"
#include "cards/cache/Downloader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

bool IsCachedFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void DownloadCacher::OnSingletonReady(bool isActiveSingleton) {
    if (isActiveSingleton)
        CachePath();
}

const std::string& DownloadCacher::CachePath() {
    // Computed on first need as well, so a request in the very first frame still finds its folder.
    if (cachePath.empty())
        cachePath = AppPaths::PersistentDataPath() + "/" + cacheDirectory;
    return cachePath;
}

std::string DownloadCacher::GetCachedPath(const std::string& relativePathInCacheFolder) {
    return CachePath() + "/" + relativePathInCacheFolder;
}

void DownloadCacher::Get(int64_t downloadId, const std::string& url,
                         const std::string& relativePathInCacheFolder, OnDownloadCompleted callback,
                         int timeoutMs) {
    const std::string cachedPath = GetCachedPath(relativePathInCacheFolder);
    if (std::find(urlsInProgress.begin(), urlsInProgress.end(), url) != urlsInProgress.end()) {
        waitingGets.push_back(
            {downloadId, url, relativePathInCacheFolder, std::move(callback), timeoutMs});
        return;
    }
    if (IsCachedFile(cachedPath)) {
        // Never revalidated: once there, the file answers every later request.
        RememberHandedOut(cachedPath);
        if (callback)
            callback(downloadId, url, relativePathInCacheFolder, cachedPath, nullptr);
        return;
    }
    urlsInProgress.push_back(url);
    WeakRef<DownloadCacher> self(*this);
    Downloader::Download(
        url, cachedPath,
        [self, downloadId, relativePathInCacheFolder, callback = std::move(callback)](
            const std::string& url, const std::string& path, std::exception_ptr error) {
            if (DownloadCacher* cacher = self.Get()) {
                cacher->OnDownloaded(downloadId, url, relativePathInCacheFolder, path, callback,
                                     error);
            } else if (callback) {
                // The cache went away meanwhile (the app is closing); the requester still hears
                // back.
                callback(downloadId, url, relativePathInCacheFolder, path, error);
            }
        },
        timeoutMs);
}

void DownloadCacher::OnDownloaded(int64_t downloadId, const std::string& url,
                                  const std::string& relativePathInCacheFolder,
                                  const std::string& cachedPath,
                                  const OnDownloadCompleted& callback, std::exception_ptr error) {
    std::erase(urlsInProgress, url);
    CompleteWaitingGets();
    if (!error) {
        RememberHandedOut(cachedPath);
        EnsureCacheDoesNotExceedMaxSize(cachedPath);
    }
    if (callback)
        callback(downloadId, url, relativePathInCacheFolder, cachedPath, error);
}

void DownloadCacher::CompleteWaitingGets() {
    // Taken out first: a request issued again may start a download and queue up again.
    std::vector<WaitingGet> ready;
    std::vector<WaitingGet> stillWaiting;
    for (auto& waiting : waitingGets) {
        const bool inProgress = std::find(urlsInProgress.begin(), urlsInProgress.end(),
                                          waiting.url) != urlsInProgress.end();
        (inProgress ? stillWaiting : ready).push_back(std::move(waiting));
    }
    waitingGets = std::move(stillWaiting);
    for (auto& waiting : ready)
        Get(waiting.downloadId, waiting.url, waiting.relativePathInCacheFolder,
            std::move(waiting.onDownloadCompleted), waiting.timeoutMs);
}

void DownloadCacher::RememberHandedOut(const std::string& cachedPath) {
    handedOut[cachedPath] = std::chrono::steady_clock::now();
}

std::vector<std::string> DownloadCacher::RecentlyHandedOut() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::string> recent;
    for (auto it = handedOut.begin(); it != handedOut.end();) {
        if (now - it->second > HANDED_OUT_KEEP) {
            it = handedOut.erase(it);
        } else {
            recent.push_back(it->first);
            ++it;
        }
    }
    return recent;
}

void DownloadCacher::EnsureCacheDoesNotExceedMaxSize(const std::string& justDownloaded) {
    filesToKeep.push_back(justDownloaded);
    if (trimRunning) {
        trimAgain = true;
        return;
    }
    trimRunning = true;
    StartRoutine(TrimCache());
}

Routine DownloadCacher::TrimCache() {
    // The folder walk runs in the background: a full cache holds thousands of files.
    do {
        trimAgain = false;
        auto keep = std::exchange(filesToKeep, {});
        for (std::string& recent : RecentlyHandedOut())
            keep.push_back(std::move(recent));
        RunInBackground work(
            [folder = CachePath(), limit = maxCacheDirectorySizeBytes, keep = std::move(keep)] {
                return TrimCacheFolder(folder, limit, keep);
            });
        try {
            const CacheFolderTrimResult result = co_await work;
            if (result.deletedFiles > 0)
                Log::Info("Picture cache trimmed from " + std::to_string(result.sizeBefore) +
                          " to " + std::to_string(result.sizeAfter) + " bytes");
        } catch (const std::exception& e) {
            Log::Error(std::string("Cannot trim the picture cache: ") + e.what());
        }
    } while (trimAgain);
    trimRunning = false;
}

void DownloadCacher::OnDisable() {
    // Disabling stops the trim routine; the next download starts a fresh one.
    trimRunning = false;
    trimAgain = false;
    filesToKeep.clear();
}

}  // namespace tollavex
