#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/services/remoteconfig/RuntimeConfig.h"

namespace tollavex {

// The remote-configuration service as the app reaches it: a JSON object of typed keys
// fetched from one address (http://, https:// or a local file://) off the main thread, with
// the last good answer cached in a folder of the data folder and handed out when a fetch
// fails. Without an address no fetch is made and the defaults hold.
//
// Main thread only; fetch completions are raised there.
class RemoteConfigService {
  public:
    static constexpr int64_t MAX_ANSWER_BYTES = 64 * 1024;
    // The app keeps the cache in this folder of its data folder.
    static constexpr const char* CACHE_FOLDER = "RemoteConfig";
    static constexpr const char* CACHE_FILE_NAME = "cache.json";

    enum class ValueType { Int, Float, Bool, String };
    // A key the app reads, and the type its value must have.
    struct KeyType {
        std::string key;
        ValueType type;
    };
    enum class ConfigRequestStatus { Success, Failed };
    struct ConfigResponse {
        ConfigRequestStatus requestStatus = ConfigRequestStatus::Failed;
        // Of the configuration handed out after this fetch.
        ConfigOrigin requestOrigin = ConfigOrigin::Default;
        // Why it failed; empty on success.
        std::string error;
    };
    // Sent with every fetch; this service reads no attributes.
    struct UserAttributes {};
    struct AppAttributes {};
    using FetchCompletedHandler = std::function<void(const ConfigResponse&)>;

    struct Options {
        std::optional<std::string> address;
        // Holds the cache and the download in progress.
        std::string cacheFolder;
        long fetchTimeoutMs = 10000;
    };

    explicit RemoteConfigService(Options options);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Brings back the cached answer of this address and environment, when there is one.
    Task<> InitializeAsync();
    void SetEnvironmentID(std::string environmentId);
    // An answer whose listed key has another type is refused whole.
    void SetKeyTypes(std::vector<KeyType> keyTypes);

    // Returns a token for Unsubscribe.
    int SubscribeFetchCompleted(FetchCompletedHandler handler);
    void UnsubscribeFetchCompleted(int token);

    // Starts a fetch; while one is running, nothing (that one completes for both).
    void FetchConfigs(UserAttributes userAttributes, AppAttributes appAttributes);
    bool IsFetching() const;
    // The last good answer, else the cached one, else no keys.
    const RuntimeConfig& AppConfig() const;
    const std::optional<std::string>& Address() const;

    // What the service shares with its fetches in flight, so that one outlives the other.
    struct State;

  private:
    std::shared_ptr<State> state;
};

}  // namespace tollavex
