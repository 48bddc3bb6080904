#include "platform/net/HttpTransferThread.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/net/PartialFile.h"

namespace tollavex {

namespace {

constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr const char* USER_AGENT = "Tollavex";
// How long the thread sleeps when nothing wakes it; new work and socket activity wake it early.
constexpr int IDLE_POLL_MS = 1000;

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpTransferThread::Transfer {
    HttpDownloadRequest request;
    Finished finished;
    CurlEasy easy;
    std::unique_ptr<PartialFile> file;
    int64_t received = 0;
    bool tooLarge = false;
    bool diskFull = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        const size_t length = size * count;
        // Stopped as soon as the body passes the limit, whatever the server announced.
        if (self.received + static_cast<int64_t>(length) > self.request.maxBytes) {
            self.tooLarge = true;
            return 0;
        }
        if (!self.file->Write(data, length)) {
            self.diskFull = true;
            return 0;
        }
        self.received += static_cast<int64_t>(length);
        return length;
    }

    HttpDownloadOutcome Conclude(CURLcode result) {
        HttpDownloadOutcome outcome;
        outcome.bytes = received;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &outcome.status);
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            outcome.error = "response larger than " + std::to_string(request.maxBytes) + " bytes";
        } else if (diskFull) {
            outcome.error = "cannot write " + file->TemporaryPath();
        } else if (result != CURLE_OK) {
            outcome.error = curl_easy_strerror(result);
            if (errorBuffer[0] != '\0')
                outcome.error += std::string(": ") + errorBuffer;
        } else if (outcome.status < 200 || outcome.status > 299) {
            outcome.error = "HTTP status " + std::to_string(outcome.status);
        } else {
            try {
                file->Commit();
                outcome.succeeded = true;
            } catch (const std::exception& e) {
                outcome.error = e.what();
            }
        }
        return outcome;
    }
};

HttpTransferThread& HttpTransferThread::Instance() {
    static HttpTransferThread instance;
    return instance;
}

HttpTransferThread::HttpTransferThread() {
    InitialiseCurlOnce();
    multi.reset(curl_multi_init());
    if (!multi)
        throw std::runtime_error("cannot start the HTTP client");
    thread = std::thread([this] { Loop(); });
}

HttpTransferThread::~HttpTransferThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    curl_multi_wakeup(multi.get());
    thread.join();
}

void HttpTransferThread::Start(HttpDownloadRequest request, Finished finished) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->finished = std::move(finished);
    {
        std::lock_guard lock(mutex);
        queued.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi.get());
}

void HttpTransferThread::Loop() {
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (stopping)
                break;
        }
        AdoptQueued();
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        FinishCompleted();
        curl_multi_poll(multi.get(), nullptr, 0, IDLE_POLL_MS, nullptr);
    }
    for (auto& [easy, transfer] : running)
        curl_multi_remove_handle(multi.get(), easy);
    running.clear();
    std::lock_guard lock(mutex);
    queued.clear();
}

void HttpTransferThread::AdoptQueued() {
    std::vector<std::unique_ptr<Transfer>> adopted;
    {
        std::lock_guard lock(mutex);
        adopted.swap(queued);
    }
    for (auto& transfer : adopted)
        Begin(std::move(transfer));
}

void HttpTransferThread::Begin(std::unique_ptr<Transfer> transfer) {
    auto fail = [&](std::string error) {
        HttpDownloadOutcome outcome;
        outcome.error = std::move(error);
        const std::string& url = transfer->request.url;
        try {
            transfer->finished(std::move(outcome));
        } catch (...) {
            // A callback's own failure must not stop every other download.
            Log::Error("A download's completion handler failed for " + url);
        }
    };
    try {
        transfer->file = std::make_unique<PartialFile>(transfer->request.path);
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    transfer->easy.reset(curl_easy_init());
    if (!transfer->easy) {
        fail("cannot start an HTTP request");
        return;
    }
    CURL* easy = transfer->easy.get();
    const auto& request = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, USER_AGENT);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK) {
        fail("cannot start an HTTP request");
        return;
    }
    running.emplace(easy, std::move(transfer));
}

void HttpTransferThread::FinishCompleted() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi.get(), easy);
        auto found = running.find(easy);
        if (found == running.end())
            continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        HttpDownloadOutcome outcome = transfer->Conclude(result);
        Finished finished = std::move(transfer->finished);
        const std::string url = transfer->request.url;
        transfer.reset();  // an uncommitted file goes before anyone hears of the failure
        try {
            finished(std::move(outcome));
        } catch (...) {
            // A callback's own failure must not stop every other download.
            Log::Error("A download's completion handler failed for " + url);
        }
    }
}

}  // namespace tollavex
