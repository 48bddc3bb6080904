#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace tollavex {

bool WebAddress::StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

size_t WebAddress::SchemeLength(std::string_view address) {
    if (StartsWithNoCase(address, "https://"))
        return 8;
    if (StartsWithNoCase(address, "http://"))
        return 7;
    return 0;
}

std::string WebAddress::Problem(std::string_view address) {
    const std::string quoted = "\"" + std::string(address) + "\"";
    const size_t schemeLength = SchemeLength(address);
    if (schemeLength == 0)
        return quoted + " is not an http:// or https:// address";
    const bool hasBadCharacter = std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (hasBadCharacter)
        return quoted + " has blanks or control characters";
    const std::string_view rest = address.substr(schemeLength);
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == ':' || host.front() == '@')
        return quoted + " has no host name";
    return {};
}

}  // namespace tollavex
