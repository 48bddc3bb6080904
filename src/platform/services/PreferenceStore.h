#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace tollavex {

// Small typed settings that outlive the process (volumes, one-off flags), kept in one JSON
// object file. Changes stay in memory until Save() or until the store is destroyed, which
// saves what is pending; every write replaces the file whole.
//
// A file that cannot be read as a JSON object is logged, renamed aside (never overwritten)
// and the store starts empty. When it could not be moved aside, or could not be read at all,
// the store never writes over it and Save() reports failure.
//
// The app uses the process-wide Default() store; tests and tools may own their own. All
// members may be called from any thread.
class PreferenceStore {
  public:
    explicit PreferenceStore(std::string filePath);
    // Saves pending changes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store the app's components use, at DefaultFilePath() unless SetFilePath moved it.
    // Created at first use; it saves pending changes when the process ends.
    static PreferenceStore& Default();
    // $XDG_CONFIG_HOME/tollavex/preferences.json, else ~/.config/tollavex/preferences.json.
    static std::string DefaultFilePath();

    // Saves what is pending to the current file, then reads `path` in its place.
    void SetFilePath(std::string path);
    std::string FilePath() const;

    // Each getter answers `defaultValue` when the key is absent or holds another type; a float
    // may be read from an integer value.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;

    void SetInt(const std::string& key, int32_t value);
    // Not-a-number and infinities have no JSON form: they are refused and logged.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void SetBool(const std::string& key, bool value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes pending changes; true when the file holds every stored key afterwards.
    bool Save();

  private:
    void Load();
    bool SaveLocked();
    void Store(const std::string& key, nlohmann::json value);

    mutable std::mutex mutex;
    std::string filePath;
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
    // The file on disk holds something this store could not read; it is left alone.
    bool writeBlocked = false;
};

}  // namespace tollavex
