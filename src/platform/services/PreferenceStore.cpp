#include "platform/services/PreferenceStore.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/KeepAside.h"

namespace tollavex {

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsStorable(const nlohmann::json& value) {
    return value.is_number() || value.is_string() || value.is_boolean();
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : filePath(std::move(path)) {
    Load();
}

PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(mutex);
    if (dirty)
        SaveLocked();
}

PreferenceStore& PreferenceStore::Default() {
    // Logging first makes the log older than the store, so it still works when the store
    // saves at process end.
    static PreferenceStore store([] {
        std::string path = DefaultFilePath();
        Log::Info("Preferences kept in " + path);
        return path;
    }());
    return store;
}

std::string PreferenceStore::DefaultFilePath() {
    // Relative values are not valid XDG folders and are ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return WithoutTrailingSlash(xdg) + "/tollavex/preferences.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return WithoutTrailingSlash(home) + "/.config/tollavex/preferences.json";
    return "/tmp/tollavex/preferences.json";
}

void PreferenceStore::SetFilePath(std::string path) {
    std::lock_guard lock(mutex);
    if (dirty)
        SaveLocked();
    filePath = std::move(path);
    values = nlohmann::json::object();
    dirty = false;
    writeBlocked = false;
    Load();
}

std::string PreferenceStore::FilePath() const {
    std::lock_guard lock(mutex);
    return filePath;
}

void PreferenceStore::Load() {
    std::optional<std::string> text;
    try {
        text = AtomicFile::ReadIfExists(filePath);
    } catch (const std::exception& e) {
        Log::Error("Preferences could not be read (" + std::string(e.what()) +
                   "); starting empty and leaving the file alone");
        writeBlocked = true;
        return;
    }
    // A blank file (created but never written) holds nothing worth keeping aside.
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos)
        return;

    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        try {
            Log::Error("Preferences file damaged; kept aside as " + KeepAside(filePath));
        } catch (const std::exception& e) {
            Log::Error("Preferences file damaged and could not be kept aside (" +
                       std::string(e.what()) + "); leaving it alone");
            writeBlocked = true;
        }
        return;
    }
    size_t dropped = 0;
    for (auto& [key, value] : parsed.items()) {
        if (IsStorable(value))
            values[key] = std::move(value);
        else
            ++dropped;
    }
    if (dropped > 0)
        Log::Warning("Preferences: entries of unknown type dropped: " + std::to_string(dropped));
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer())
        return defaultValue;
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                   ? static_cast<int32_t>(v)
                   : defaultValue;
    }
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(v);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end() || !it->is_number())
        return defaultValue;
    return it->get<float>();
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end() || !it->is_string())
        return defaultValue;
    return it->get<std::string>();
}

bool PreferenceStore::GetBool(const std::string& key, bool defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end() || !it->is_boolean())
        return defaultValue;
    return it->get<bool>();
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: not a finite number, not stored: " + key);
        return;
    }
    // Kept as a double so that every float reads back exactly.
    Store(key, static_cast<double>(value));
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

void PreferenceStore::SetBool(const std::string& key, bool value) {
    Store(key, value);
}

void PreferenceStore::Store(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex);
    values[key] = std::move(value);
    dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    if (values.erase(key) > 0)
        dirty = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex);
    if (values.empty())
        return;
    values = nlohmann::json::object();
    dirty = true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex);
    return SaveLocked();
}

bool PreferenceStore::SaveLocked() {
    if (writeBlocked) {
        Log::Error("Preferences not saved: the file there could not be read and is left alone");
        return false;
    }
    if (!dirty)
        return true;
    try {
        // Text that is not valid UTF-8 is stored with replacement characters, not refused.
        AtomicFile::Write(filePath,
                          values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::exception& e) {
        Log::Error("Preferences could not be saved: " + std::string(e.what()));
        return false;
    }
    dirty = false;
    return true;
}

}  // namespace tollavex
