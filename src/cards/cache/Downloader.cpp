#include "cards/cache/Downloader.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/net/HttpDownloader.h"

namespace tollavex {

void Downloader::Download(const std::string& url, const std::string& path,
                          OnDownloadCompleted callback, int timeoutMilliseconds) {
    HttpDownloadRequest request;
    request.url = url;
    request.path = path;
    request.timeoutMs = timeoutMilliseconds;
    request.maxBytes = MAX_DOWNLOAD_BYTES;
    HttpDownloader::Download(std::move(request), [url, path, callback = std::move(callback)](
                                                     const HttpDownloadOutcome& outcome) {
        std::exception_ptr error;
        if (!outcome.succeeded) {
            Log::Info("Download failed: " + url + ": " + outcome.error);
            error = std::make_exception_ptr(DownloadError(outcome.error, outcome.status));
        }
        if (callback)
            callback(url, path, error);
    });
}

}  // namespace tollavex
