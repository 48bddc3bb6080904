#include "platform/device/DeviceInfo.h"

#include <fstream>
#include <mutex>

namespace tollavex {

namespace {

#ifndef TOLLAVEX_VERSION
#error "the build passes the app's version as TOLLAVEX_VERSION"
#endif
constexpr const char* kBuildVersion = TOLLAVEX_VERSION;

// Firmware strings are short; anything longer is not a product name.
constexpr std::streamsize kMaxModelLength = 128;

struct VersionState {
    std::mutex mutex;
    std::string version = kBuildVersion;
};

VersionState& Version() {
    static VersionState state;
    return state;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string DeviceInfo::DeviceModel() {
    return ReadDeviceModel(PRODUCT_NAME_PATH);
}

std::string DeviceInfo::ReadDeviceModel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return DEFAULT_MODEL;
    std::string raw(static_cast<size_t>(kMaxModelLength), '\0');
    in.read(raw.data(), kMaxModelLength);
    raw.resize(static_cast<size_t>(in.gcount()));

    std::string model;
    for (char c : raw) {
        if (c == '\n' || c == '\r' || c == '\0')
            break;
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            model.push_back(c);
    }
    while (!model.empty() && IsBlank(model.back()))
        model.pop_back();
    const size_t first = model.find_first_not_of(" \t");
    if (first == std::string::npos)
        return DEFAULT_MODEL;
    return model.substr(first);
}

std::string DeviceInfo::InstalledVersion() {
    auto& s = Version();
    std::lock_guard lock(s.mutex);
    return s.version;
}

void DeviceInfo::SetInstalledVersion(std::string version) {
    auto& s = Version();
    std::lock_guard lock(s.mutex);
    s.version = std::move(version);
}

}  // namespace tollavex
