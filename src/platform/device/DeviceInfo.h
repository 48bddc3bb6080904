#pragma once

#include <string>

namespace tollavex {

// Facts about the machine and the installed app, for the cloud save, the update prompt and the
// programs' --version.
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

    // The app's version as the update prompt compares it: a whole number in decimal ("1"), the
    // version the build was made with unless a test sets another.
    static std::string InstalledVersion();
    static void SetInstalledVersion(std::string version);
};

}  // namespace tollavex
