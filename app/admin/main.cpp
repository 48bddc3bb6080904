// tollavex-admin: maintenance commands. Each subcommand lives in its own file and is listed in
// adminCommands below.
#include <exception>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "AdminCommand.h"
#include "AssetsCommand.h"
#include "CheckTablesCommand.h"
#include "ClearAllDataCommand.h"
#include "CloudRecordCommand.h"
#include "RemoveBackgroundCommand.h"
#include "RenderCardCommand.h"
#include "RenderDesignCommand.h"
#include "SavedDataCommand.h"
#include "ServicesCommand.h"
#include "platform/device/DeviceInfo.h"

namespace tollavex {

namespace {

constexpr AdminCommand adminCommands[] = {
    {"assets", assetsUsage, RunAssetsCommand},
    {"check-tables", checkTablesUsage, RunCheckTablesCommand},
    {"clear-all-data", clearAllDataUsage, RunClearAllDataCommand},
    {"cloud-record", cloudRecordUsage, RunCloudRecordCommand},
    {"remove-background", removeBackgroundUsage, RunRemoveBackgroundCommand},
    {"render-card", renderCardUsage, RunRenderCardCommand},
    {"saved-data", savedDataUsage, RunSavedDataCommand},
    {"services", servicesUsage, RunServicesCommand},
    {"render-design", renderDesignUsage, RunRenderDesignCommand},
};

void PrintUsage(std::ostream& stream) {
    stream << "usage:\n  tollavex-admin --help\n  tollavex-admin --version\n";
    for (const auto& command : adminCommands) {
        stream << command.usage;
    }
}

int RunAdmin(std::span<const std::string_view> args) {
    if (args.empty()) {
        std::cerr << "tollavex-admin: missing command\n";
        PrintUsage(std::cerr);
        return adminExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintUsage(std::cout);
        return adminExitOk;
    }
    if (args[0] == "--version") {
        std::cout << "tollavex-admin " << DeviceInfo::InstalledVersion() << "\n";
        return adminExitOk;
    }
    for (const auto& command : adminCommands) {
        if (command.name == args[0]) {
            return command.run(args.subspan(1), std::cout, std::cerr);
        }
    }
    std::cerr << "tollavex-admin: unknown command '" << args[0] << "'\n";
    PrintUsage(std::cerr);
    return adminExitUsage;
}

}  // namespace

}  // namespace tollavex

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        return tollavex::RunAdmin(args);
    } catch (const std::exception& error) {
        std::cerr << "tollavex-admin: " << error.what() << "\n";
        return tollavex::adminExitFailure;
    }
}
