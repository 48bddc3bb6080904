#include "platform/services/remoteconfig/RemoteConfigService.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/net/HttpDownloader.h"
#include "platform/services/remoteconfig/RemoteConfigAddress.h"

namespace tollavex {

namespace {

using Json = nlohmann::json;
using ValueType = RemoteConfigService::ValueType;

constexpr const char* DOWNLOAD_FILE_NAME = "fetch.json";

// The text of an answer, or why there is none.
struct Answer {
    std::optional<std::string> text;
    std::string error;
};

struct CheckedAnswer {
    std::optional<Json> values;
    std::string error;
};

const char* NameOf(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "a whole number";
        case ValueType::Float:
            return "a number";
        case ValueType::Bool:
            return "true or false";
        case ValueType::String:
            return "text";
    }
    return "";
}

bool HasType(const Json& value, ValueType type) {
    switch (type) {
        case ValueType::Int: {
            if (!value.is_number_integer())
                return false;
            if (value.is_number_unsigned())
                return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
            const int64_t number = value.get<int64_t>();
            return number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max();
        }
        case ValueType::Float:
            return value.is_number();
        case ValueType::Bool:
            return value.is_boolean();
        case ValueType::String:
            return value.is_string();
    }
    return false;
}

// At most MAX_ANSWER_BYTES of the file; a longer file is refused, not cut.
Answer ReadLimited(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return {std::nullopt, "cannot read " + path};
    std::string text(static_cast<size_t>(RemoteConfigService::MAX_ANSWER_BYTES + 1), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(stream.gcount()));
    if (static_cast<int64_t>(text.size()) > RemoteConfigService::MAX_ANSWER_BYTES)
        return {std::nullopt, "answer larger than " +
                                  std::to_string(RemoteConfigService::MAX_ANSWER_BYTES) + " bytes"};
    return {std::move(text), {}};
}

CheckedAnswer Check(const Answer& answer, const std::vector<RemoteConfigService::KeyType>& types) {
    if (!answer.text)
        return {std::nullopt, answer.error};
    Json values = Json::parse(*answer.text, nullptr, false);
    if (values.is_discarded() || !values.is_object())
        return {std::nullopt, "the answer is not a JSON object"};
    for (const auto& [key, type] : types) {
        const auto found = values.find(key);
        if (found != values.end() && !HasType(*found, type))
            return {std::nullopt, "\"" + key + "\" is not " + NameOf(type)};
    }
    return {std::move(values), {}};
}

}  // namespace

struct RemoteConfigService::State {
    Options options;
    std::string environmentId;
    std::vector<KeyType> keyTypes;
    RuntimeConfig config;
    bool fetching = false;
    bool fetchedThisRun = false;
    bool toldNoAddress = false;
    int nextToken = 1;
    std::vector<std::pair<int, FetchCompletedHandler>> handlers;
    std::optional<Task<>> work;
    // The cache file as InitializeAsync found it.
    std::optional<Json> cacheFile;

    std::string CachePath() const {
        return options.cacheFolder + "/" + RemoteConfigService::CACHE_FILE_NAME;
    }
    std::string DownloadPath() const { return options.cacheFolder + "/" + DOWNLOAD_FILE_NAME; }
    // What a cached answer is kept under: it serves only the same address and environment.
    Json CacheKey() const {
        return {{"address", options.address.value_or("")}, {"environmentId", environmentId}};
    }
};

namespace {

void WriteCache(const std::string& path, const Json& key, const Json& values) {
    Json cache = key;
    cache["config"] = values;
    try {
        AtomicFile::Write(path, cache.dump(2));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Remote configuration not cached: ") + e.what());
    }
}

// The cache file as written, or none.
std::optional<Json> ReadCacheFile(const std::string& path) {
    const Answer answer = ReadLimited(path);
    if (!answer.text)
        return std::nullopt;
    Json cache = Json::parse(*answer.text, nullptr, false);
    if (!cache.is_object())
        return std::nullopt;
    return cache;
}

// The cached answer when it was kept for this address and environment.
std::optional<Json> CachedConfig(const std::optional<Json>& cache, const Json& key) {
    if (!cache || cache->value("address", Json()) != key["address"] ||
        cache->value("environmentId", Json()) != key["environmentId"])
        return std::nullopt;
    const auto config = cache->find("config");
    if (config == cache->end() || !config->is_object())
        return std::nullopt;
    return *config;
}

// Until a fetch of this run succeeds, the configuration is the cached one, else no keys.
void ApplyCache(RemoteConfigService::State& state) {
    if (state.fetchedThisRun)
        return;
    if (auto cached = CachedConfig(state.cacheFile, state.CacheKey()))
        state.config = RuntimeConfig(std::move(*cached), ConfigOrigin::Cached);
    else
        state.config = RuntimeConfig();
}

void Finish(const std::shared_ptr<RemoteConfigService::State>& state, CheckedAnswer checked) {
    using Status = RemoteConfigService::ConfigRequestStatus;
    RemoteConfigService::ConfigResponse response;
    state->fetching = false;
    if (checked.values) {
        state->config = RuntimeConfig(std::move(*checked.values), ConfigOrigin::Remote);
        state->fetchedThisRun = true;
        response.requestStatus = Status::Success;
    } else {
        Log::Warning("Remote configuration fetch failed: " + checked.error);
        response.error = checked.error;
    }
    response.requestOrigin = state->config.Origin();
    // A handler may subscribe or unsubscribe; the ones present now are told.
    const auto handlers = state->handlers;
    for (const auto& [token, handler] : handlers)
        if (handler)
            handler(response);
}

// Reads, checks and caches the answer in the background, then finishes on the main thread.
Task<> Settle(std::shared_ptr<RemoteConfigService::State> state, std::function<Answer()> read) {
    RunInBackground work([read = std::move(read), types = state->keyTypes,
                          cachePath = state->CachePath(), key = state->CacheKey()] {
        CheckedAnswer checked = Check(read(), types);
        if (checked.values)
            WriteCache(cachePath, key, *checked.values);
        return checked;
    });
    CheckedAnswer checked = co_await work;
    Finish(state, std::move(checked));
}

}  // namespace

RemoteConfigService::RemoteConfigService(Options options) : state(std::make_shared<State>()) {
    state->options = std::move(options);
}

RemoteConfigService::~RemoteConfigService() {
    // A fetch still running finishes into the state it holds; no one is told any more.
    state->handlers.clear();
}

Task<> RemoteConfigService::InitializeAsync() {
    if (!state->options.address)
        co_return;
    auto shared = state;
    RunInBackground work([path = shared->CachePath()] { return ReadCacheFile(path); });
    shared->cacheFile = co_await work;
    ApplyCache(*shared);
}

void RemoteConfigService::SetEnvironmentID(std::string environmentId) {
    state->environmentId = std::move(environmentId);
    ApplyCache(*state);
}

void RemoteConfigService::SetKeyTypes(std::vector<KeyType> keyTypes) {
    state->keyTypes = std::move(keyTypes);
}

int RemoteConfigService::SubscribeFetchCompleted(FetchCompletedHandler handler) {
    const int token = state->nextToken++;
    state->handlers.emplace_back(token, std::move(handler));
    return token;
}

void RemoteConfigService::UnsubscribeFetchCompleted(int token) {
    std::erase_if(state->handlers, [token](const auto& entry) { return entry.first == token; });
}

void RemoteConfigService::FetchConfigs(UserAttributes, AppAttributes) {
    const auto& address = state->options.address;
    if (!address) {
        if (!state->toldNoAddress)
            Log::Info("Remote configuration: no address set, the defaults hold");
        state->toldNoAddress = true;
        return;
    }
    if (state->fetching)
        return;
    state->fetching = true;
    if (RemoteConfigAddress::IsFile(*address)) {
        state->work.emplace(Settle(
            state, [path = RemoteConfigAddress::FilePath(*address)] { return ReadLimited(path); }));
        return;
    }
    HttpDownloadRequest request;
    request.url = *address;
    request.path = state->DownloadPath();
    request.timeoutMs = state->options.fetchTimeoutMs;
    request.maxBytes = MAX_ANSWER_BYTES;
    HttpDownloader::Download(std::move(request),
                             [state = state](const HttpDownloadOutcome& outcome) {
                                 if (!outcome.succeeded) {
                                     Finish(state, {std::nullopt, outcome.error});
                                     return;
                                 }
                                 state->work.emplace(Settle(state, [path = state->DownloadPath()] {
                                     Answer answer = ReadLimited(path);
                                     std::error_code ignored;
                                     std::filesystem::remove(path, ignored);
                                     return answer;
                                 }));
                             });
}

bool RemoteConfigService::IsFetching() const {
    return state->fetching;
}

const RuntimeConfig& RemoteConfigService::AppConfig() const {
    return state->config;
}

const std::optional<std::string>& RemoteConfigService::Address() const {
    return state->options.address;
}

}  // namespace tollavex
