#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace tollavex {

// Why one download failed: no answer in time, an error status, a body over the size limit, a
// refused address or a disk error.
class DownloadError : public std::runtime_error {
  public:
    DownloadError(const std::string& message, long status)
        : std::runtime_error(message), status(status) {}
    // The server's status, 0 when none came.
    long Status() const { return status; }

  private:
    long status;
};

// Fetches one picture address into one file, off the main thread.
class Downloader {
  public:
    Downloader() = delete;

    // No picture is this large; a longer answer is a failure.
    static constexpr int64_t MAX_DOWNLOAD_BYTES = 5 * 1024 * 1024;

    // On the main thread, once the download has ended; `error` is none on success. After a
    // failure no file is left at `path` by this download.
    using OnDownloadCompleted = std::function<void(const std::string& url, const std::string& path,
                                                   std::exception_ptr error)>;

    // Creates the folder of `path` and downloads `url` into it with a time-out of
    // `timeoutMilliseconds` for the whole request.
    static void Download(const std::string& url, const std::string& path,
                         OnDownloadCompleted callback, int timeoutMilliseconds);
};

}  // namespace tollavex
