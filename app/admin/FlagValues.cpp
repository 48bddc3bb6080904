#include "FlagValues.h"

#include <charconv>
#include <ostream>

namespace tollavex {

bool ReadFlagValues(
    std::span<const std::string_view> args, std::ostream& err,
    const std::function<FlagTaken(std::string_view flag, std::string_view value)>& take) {
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string_view flag = args[i];
        if (i + 1 >= args.size()) {
            err << "tollavex-admin: " << flag << " needs a value\n";
            return false;
        }
        switch (take(flag, args[i + 1])) {
            case FlagTaken::TAKEN:
                break;
            case FlagTaken::UNKNOWN:
                err << "tollavex-admin: unknown option '" << flag << "'\n";
                return false;
            case FlagTaken::REFUSED:
                return false;
        }
    }
    return true;
}

std::optional<int64_t> ParseWholeNumber(std::string_view text) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

}  // namespace tollavex
