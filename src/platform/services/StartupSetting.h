#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"

namespace tollavex {

// A setting fixed at start-up and read from any thread: the command line's value when one was
// given, else the settings file's, else none. The picture servers and the remote
// configuration's address are kept this way.
template <typename T>
class StartupSetting {
  public:
    // What a settings file gave: a value, or none and why (empty when there simply is none).
    struct Loaded {
        std::optional<T> value;
        std::string error;
    };

    std::optional<T> Current() const {
        std::lock_guard lock(mutex);
        return value;
    }
    void Set(std::optional<T> newValue) {
        std::lock_guard lock(mutex);
        value = std::move(newValue);
    }
    // Reads the settings file only when the command line gave nothing; a bad file is logged
    // under `what` and leaves no value.
    template <typename LoadSettingsFile>
    void Configure(const std::optional<T>& fromCommandLine, LoadSettingsFile load,
                   std::string_view what) {
        if (fromCommandLine) {
            Set(fromCommandLine);
            return;
        }
        Loaded loaded = load();
        if (!loaded.error.empty())
            Log::Warning(std::string(what) + " not configured: " + loaded.error);
        Set(std::move(loaded.value));
    }

  private:
    mutable std::mutex mutex;
    std::optional<T> value;
};

}  // namespace tollavex
