#pragma once

#include <cstdint>
#include <string>

namespace tollavex {

// One address to fetch into one file.
struct HttpDownloadRequest {
    static constexpr int64_t DEFAULT_MAX_BYTES = 5 * 1024 * 1024;
    static constexpr long DEFAULT_MAX_REDIRECTS = 5;

    // http:// or https://; any other scheme is refused.
    std::string url;
    // Where the body lands. Its folder is created when missing; the file appears only once the
    // whole body has arrived.
    std::string path;
    // For the whole request, connecting included.
    long timeoutMs = 10000;
    // A longer body is a failure.
    int64_t maxBytes = DEFAULT_MAX_BYTES;
    long maxRedirects = DEFAULT_MAX_REDIRECTS;
};

struct HttpDownloadOutcome {
    bool succeeded = false;
    // What went wrong, for the log; empty on success.
    std::string error;
    // The final response status; 0 when no response came.
    long status = 0;
    int64_t bytes = 0;
};

}  // namespace tollavex
