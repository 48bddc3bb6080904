#pragma once

#include <string>

namespace tollavex {

// Facts about the machine and the installed app.
class DeviceInfo {
  public:
    DeviceInfo() = delete;

    static constexpr const char* DEFAULT_MODEL = "Desktop";
    static constexpr const char* PRODUCT_NAME_PATH = "/sys/class/dmi/id/product_name";

    // The machine's product name from the firmware tables, else DEFAULT_MODEL.
    static std::string DeviceModel();
    // The first line of the file at `path`, trimmed and with control characters removed;
    // DEFAULT_MODEL when it is missing, unreadable or blank.
    static std::string ReadDeviceModel(const std::string& path);

    // The app's version as the update prompt compares it, "1.0.0" unless the build says.
    static std::string InstalledVersion();
    static void SetInstalledVersion(std::string version);
};

}  // namespace tollavex
