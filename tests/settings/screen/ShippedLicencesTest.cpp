#include "settings/screen/ShippedLicences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream stream(path);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The font packages the set-up installs; each is shipped with the app's text.
std::set<std::string> FontPackagesOfSetUp() {
    const std::string setup = ReadText(TOLLAVEX_SOURCE_DIR "/tools/setup.sh");
    std::set<std::string> packages;
    const std::regex font(R"((^|\s)(fonts-[a-z0-9.+-]+))");
    for (auto it = std::sregex_iterator(setup.begin(), setup.end(), font);
         it != std::sregex_iterator(); ++it)
        packages.insert((*it)[2].str());
    return packages;
}

TEST(ShippedLicencesTest, EveryFontTheSetUpInstallsHasItsLicenceOnTheAboutPage) {
    const ShippedLicences licences =
        ShippedLicences::Load(TOLLAVEX_SOURCE_DIR "/assets/" + std::string(ShippedLicences::FILE));
    ASSERT_EQ(licences.error, "");
    std::set<std::string> listed;
    for (const ShippedLicences::Entry& entry : licences.entries) {
        EXPECT_FALSE(entry.name.empty() || entry.source.empty() || entry.licence.empty());
        if (entry.debianPackage && entry.debianPackage->starts_with("fonts-"))
            listed.insert(*entry.debianPackage);
    }
    const std::set<std::string> installed = FontPackagesOfSetUp();
    ASSERT_FALSE(installed.empty());
    EXPECT_EQ(listed, installed);
}

TEST(ShippedLicencesTest, AnEntryWithoutItsLicenceIsAFault) {
    test::TemporaryFolder folder;
    std::ofstream(folder / "licences.json")
        << R"({"shipped": [{"name": "Flags", "source": "npm"}]})";
    const ShippedLicences licences = ShippedLicences::Load(folder / "licences.json");
    EXPECT_NE(licences.error.find("needs a name, a source and a licence"), std::string::npos);
    EXPECT_NE(ShippedLicences::Load(folder / "missing.json").error, "");
}

}  // namespace
}  // namespace tollavex
