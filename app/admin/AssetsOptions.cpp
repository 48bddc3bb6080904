#include "AssetsOptions.h"

#include <ostream>

#include "platform/services/AppPaths.h"

namespace tollavex {

std::optional<AssetsOptions> ParseAssetsOptions(std::span<const std::string_view> args,
                                                std::ostream& err, std::string_view usage) {
    AssetsOptions options{AppPaths::ShippedAssetsPath()};
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            options.json = true;
        } else if (args[i] == "--assets-dir" && i + 1 < args.size()) {
            options.assetsDir = std::string(args[++i]);
        } else {
            err << "tollavex-admin: unexpected '" << args[i] << "'\nusage:\n" << usage;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace tollavex
