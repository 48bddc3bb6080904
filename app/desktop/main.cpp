// tollavex: the app on the desktop, in a portrait window with the mouse as the finger, or
// headless for tests, scripted demos and batch work.
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "DesktopOptions.h"
#include "DesktopRun.h"
#include "platform/device/DeviceInfo.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = tollavex::ParseDesktopOptions(args);
    if (!parsed.options) {
        std::cerr << "tollavex: " << parsed.error << "\nTry 'tollavex --help'.\n";
        return tollavex::EXIT_BAD_INPUT;
    }
    if (parsed.options->help) {
        std::cout << tollavex::DesktopUsage();
        return tollavex::EXIT_DONE;
    }
    if (parsed.options->version) {
        std::cout << "tollavex " << tollavex::DeviceInfo::InstalledVersion() << "\n";
        return tollavex::EXIT_DONE;
    }
    if (auto problem = tollavex::CheckDesktopPaths(*parsed.options); !problem.empty()) {
        std::cerr << "tollavex: " << problem << "\n";
        return tollavex::EXIT_BAD_INPUT;
    }
    try {
        return tollavex::RunDesktop(*parsed.options);
    } catch (const std::exception& error) {
        std::cerr << "tollavex: " << error.what() << "\n";
        return tollavex::EXIT_RUN_FAILED;
    }
}
