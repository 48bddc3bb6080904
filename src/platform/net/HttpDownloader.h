#pragma once

#include <functional>

#include "platform/net/HttpDownloadRequest.h"

namespace tollavex {

// Downloads one address into one file off the calling thread and reports back on the
// caller's context (the main thread for the app). A failed or cut-short download leaves no file
// at the request's path; a status outside 200-299 is a failure.
class HttpDownloader {
  public:
    HttpDownloader() = delete;

    using OnCompleted = std::function<void(const HttpDownloadOutcome& outcome)>;

    static void Download(HttpDownloadRequest request, OnCompleted onCompleted);
};

}  // namespace tollavex
