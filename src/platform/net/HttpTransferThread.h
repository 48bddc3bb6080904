#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/CurlHandles.h"
#include "platform/net/HttpDownloadRequest.h"

namespace tollavex {

// One thread that runs every HTTP download of the process side by side, so slow servers never
// hold up the main thread or the background pool. Certificates are always checked.
class HttpTransferThread {
  public:
    // Called on the transfer thread when the download has ended either way.
    using Finished = std::function<void(HttpDownloadOutcome)>;

    // The process-wide thread, started at first use.
    static HttpTransferThread& Instance();

    HttpTransferThread();
    // Abandons running downloads (their files are removed, their callbacks dropped).
    ~HttpTransferThread();
    HttpTransferThread(const HttpTransferThread&) = delete;
    HttpTransferThread& operator=(const HttpTransferThread&) = delete;

    // Callable from any thread.
    void Start(HttpDownloadRequest request, Finished finished);

  private:
    struct Transfer;

    void Loop();
    void AdoptQueued();
    void Begin(std::unique_ptr<Transfer> transfer);
    void FinishCompleted();

    CurlMulti multi;
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> queued;
    bool stopping = false;
    // Owned by the transfer thread.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
    std::thread thread;
};

}  // namespace tollavex
