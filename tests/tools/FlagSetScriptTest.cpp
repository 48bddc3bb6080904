// The set-up's flag installer, run on a small stand-in of the flag package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

const std::string SCRIPT = TOLLAVEX_ASSETS_DIR "/../tools/flags/make_flag_set.py";

int RunQuietly(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A package tarball laid out like the real one, with its npm-style checksum.
struct Package {
    std::string tarball;
    std::string integrity;
};

Package MakePackage(const test::TemporaryFolder& folder, const std::string& name,
                    const std::string& table, const std::vector<std::string>& codes) {
    const fs::path root = fs::path(folder.Path()) / (name + "-src");
    WriteFile(root / "package/countries.json", table);
    auto texture = Texture::Create(25, 15);
    texture->Fill(Color{0.1f, 0.3f, 0.8f, 1});
    const auto png = ImageCodec::EncodePNG(*texture);
    for (const std::string& code : codes)
        WriteFile(root / "package/png250px" / (code + ".png"), std::string(png.begin(), png.end()));
    const std::string tarball = folder / (name + ".tgz");
    EXPECT_EQ(RunQuietly("tar czf " + tarball + " -C " + root.string() + " package"), 0);
    const std::string integrity = Output(
        "/usr/bin/python3 -c \"import base64,hashlib,sys; print('sha512-' + base64.b64encode("
        "hashlib.sha512(open(sys.argv[1], 'rb').read()).digest()).decode())\" " +
        tarball);
    return {tarball, integrity};
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FlagSetScriptTest : public testing::Test {
  protected:
    std::string Install(const Package& package, const std::string& extra = "") {
        return "/usr/bin/python3 " + SCRIPT + " --dest " + dest.string() + " --tarball " +
               package.tarball + " --integrity " + package.integrity + " " + extra;
    }

    test::TemporaryFolder folder;
    fs::path dest = fs::path(folder.Path()) / "assets" / "flags";
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(FlagSetScriptTest, NamesFlagsByCommonNameWithAliasesAndLeavesACompleteSetAlone) {
    const Package package = MakePackage(
        folder, "good",
        R"({"CI": "Côte d'Ivoire", "GB-ENG": "England", "BO": "Bolivia, Plurinational State of"})",
        {"ci", "gb-eng", "bo"});
    // A set named the earlier way is replaced, not taken as complete.
    WriteFile(dest / ".complete", "svg-country-flags 1.2.10\ncote-d-ivoire.png\n");
    WriteFile(dest / "cote-d-ivoire.png", "x");
    ASSERT_EQ(RunQuietly(Install(package)), 0);
    EXPECT_EQ(Listing(dest), (std::vector<std::string>{".complete", "aliases.json", "bolivia.png",
                                                       "england.png", "ivory-coast.png"}));
    // The codes of the set's table and of iso-codes, and the set's own name, find the flag too.
    const std::string aliases = ReadText(dest / "aliases.json");
    EXPECT_NE(aliases.find(R"("ivory-coast": [
  "CI",
  "CIV",
  "Côte d'Ivoire")"),
              std::string::npos)
        << aliases;
    EXPECT_NE(aliases.find(R"("england": [
  "ENG")"),
              std::string::npos)
        << aliases;
    // Complete: nothing is read, not even the tarball.
    const Package missing{folder / "missing.tgz", package.integrity};
    EXPECT_EQ(RunQuietly(Install(missing)), 0);
    // A lost file makes the set incomplete again.
    fs::remove(dest / "england.png");
    EXPECT_NE(RunQuietly(Install(missing)), 0);
    ASSERT_EQ(RunQuietly(Install(package)), 0);
    EXPECT_TRUE(fs::exists(dest / "england.png"));
}

TEST_F(FlagSetScriptTest, AFailedRunKeepsTheOldSetAndLeavesNothingBehind) {
    const Package good = MakePackage(folder, "good", R"({"FR": "France"})", {"fr"});
    ASSERT_EQ(RunQuietly(Install(good)), 0);
    struct Case {
        const char* what;
        Package package;
    };
    const Case cases[] = {
        {"wrong checksum", {good.tarball, "sha512-AAAA"}},
        {"two countries, one file name",
         MakePackage(folder, "clash", R"({"AA": "Foo Bar", "BB": "Foo-Bar"})", {"aa", "bb"})},
        {"a picture missing",
         MakePackage(folder, "short", R"({"FR": "France", "DE": "Germany"})", {"fr"})},
        {"no table", MakePackage(folder, "bare", "not json", {"fr"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunQuietly(Install(c.package, "--force")), 1);
        EXPECT_EQ(Listing(dest),
                  (std::vector<std::string>{".complete", "aliases.json", "france.png"}));
        EXPECT_EQ(Listing(dest.parent_path()), (std::vector<std::string>{"flags"}));
    }
}

}  // namespace
}  // namespace tollavex
