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
                         int timeoutMs, CheckFile check) {
    const std::string cachedPath = GetCachedPath(relativePathInCacheFolder);
    WaitingGet request{downloadId,          url,       relativePathInCacheFolder,
                       std::move(callback), timeoutMs, std::move(check)};
    if (std::find(urlsInProgress.begin(), urlsInProgress.end(), url) != urlsInProgress.end()) {
        waitingGets.push_back(std::move(request));
        return;
    }
    if (auto bad = badAnswers.find(url); bad != badAnswers.end()) {
        const auto memory = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(badAnswerMemorySeconds));
        if (Clock::now() < bad->second.first + memory) {
            if (request.onDownloadCompleted)
                request.onDownloadCompleted(
                    downloadId, url, relativePathInCacheFolder, cachedPath,
                    std::make_exception_ptr(DownloadError(bad->second.second, 0)));
            return;
        }
        badAnswers.erase(bad);
    }
    if (IsCachedFile(cachedPath)) {
        // Not revalidated once it passed: the file answers every later request.
        if (!request.check || checkedUrls.contains(url)) {
            RememberHandedOut(cachedPath);
            if (request.onDownloadCompleted)
                request.onDownloadCompleted(downloadId, url, relativePathInCacheFolder, cachedPath,
                                            nullptr);
            return;
        }
        urlsInProgress.push_back(url);
        [[maybe_unused]] auto checking = Check(*this, std::move(request), cachedPath, false);
        return;
    }
    urlsInProgress.push_back(url);
    WeakRef<DownloadCacher> self(*this);
    Downloader::Download(
        url, cachedPath,
        [self, request = std::move(request)](const std::string&, const std::string& path,
                                             std::exception_ptr error) mutable {
            DownloadCacher* cacher = self.Get();
            if (!cacher) {
                // The cache went away meanwhile (the app is closing); the requester still hears
                // back.
                if (request.onDownloadCompleted)
                    request.onDownloadCompleted(request.downloadId, request.url,
                                                request.relativePathInCacheFolder, path, error);
                return;
            }
            if (!error && request.check) {
                [[maybe_unused]] auto checking = Check(*cacher, std::move(request), path, true);
                return;
            }
            cacher->Finish(request, path, error, true);
        },
        timeoutMs);
}

Task<> DownloadCacher::Check(WeakRef<DownloadCacher> self, WaitingGet request,
                             std::string cachedPath, bool downloaded) {
    // Named before the co_await: GCC 12 destroys a capturing temporary there twice.
    RunInBackground work([check = request.check, cachedPath] {
        std::string whyNot;
        if (check(cachedPath, whyNot))
            return whyNot;
        if (whyNot.empty())
            whyNot = "the answer is not what was asked for";
        std::error_code ignored;
        std::filesystem::remove(cachedPath, ignored);
        return whyNot;
    });
    std::string whyNot;
    try {
        whyNot = co_await work;
    } catch (const std::exception& error) {
        whyNot = error.what();
    }
    DownloadCacher* cacher = self.Get();
    std::exception_ptr failure =
        whyNot.empty() ? nullptr : std::make_exception_ptr(DownloadError(whyNot, 0));
    if (!cacher) {
        if (request.onDownloadCompleted)
            request.onDownloadCompleted(request.downloadId, request.url,
                                        request.relativePathInCacheFolder, cachedPath, failure);
        co_return;
    }
    if (whyNot.empty())
        cacher->checkedUrls.insert(request.url);
    else
        cacher->RememberBadAnswer(request.url, whyNot);
    cacher->Finish(request, cachedPath, failure, downloaded);
}

void DownloadCacher::RememberBadAnswer(const std::string& url, const std::string& why) {
    Log::Warning("Picture cache: " + url + " gave no usable file (" + why +
                 "); not asked again for " +
                 std::to_string(static_cast<int>(badAnswerMemorySeconds)) + " s");
    badAnswers[url] = {Clock::now(), why};
}

void DownloadCacher::Finish(const WaitingGet& request, const std::string& cachedPath,
                            std::exception_ptr error, bool downloaded) {
    std::erase(urlsInProgress, request.url);
    CompleteWaitingGets();
    if (!error) {
        RememberHandedOut(cachedPath);
        if (downloaded)
            EnsureCacheDoesNotExceedMaxSize(cachedPath);
    }
    if (request.onDownloadCompleted)
        request.onDownloadCompleted(request.downloadId, request.url,
                                    request.relativePathInCacheFolder, cachedPath, error);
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
            std::move(waiting.onDownloadCompleted), waiting.timeoutMs, std::move(waiting.check));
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
