#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// What the app ships that others made, and under which licence: the About page lists it. The
// list is data (about/licences.json in the assets folder); a font package added to the set-up
// gets its line there.
struct ShippedLicences {
    static constexpr std::string_view FILE = "about/licences.json";

    struct Entry {
        std::string name;
        std::string source;
        std::string licence;
        // The Debian package it comes from, when it is one.
        std::optional<std::string> debianPackage;
    };

    std::vector<Entry> entries;
    // Empty when the file is sound.
    std::string error;

    static ShippedLicences Load(const std::string& path);
    // The shipped file; an error is logged.
    static ShippedLicences LoadShipped();
};

}  // namespace tollavex
