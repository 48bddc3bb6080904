#include "cards/flags/FlagCatalog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteFlag(const std::string& path, int width, int height) {
    auto texture = Texture::Create(width, height);
    texture->Fill(Color{0.8f, 0.1f, 0.1f, 1});
    WriteBytes(path, ImageCodec::EncodePNG(*texture));
}

// Three good flags, one damaged one and files that are no flags at all.
class FlagCatalogTest : public testing::Test {
  protected:
    void SetUp() override {
        WriteFlag(folder / "wales.png", 30, 18);
        WriteFlag(folder / "cote-d-ivoire.png", 30, 20);
        WriteFlag(folder / "12-france.png", 30, 20);
        WriteBytes(folder / "broken-land.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
        WriteBytes(folder / "notes.txt", {'x'});
        WriteBytes(folder / ".complete", {'x'});
        std::filesystem::create_directory(folder / "sub.png");
    }

    test::TemporaryFolder folder;
};

TEST_F(FlagCatalogTest, ListsPngFilesInByteOrderWithoutDecoding) {
    FlagCatalog catalog(folder.Path());
    EXPECT_EQ(catalog.Names(),
              (std::vector<std::string>{"12-france", "broken-land", "cote-d-ivoire", "wales"}));
}

TEST_F(FlagCatalogTest, FindsFlagsByNationalityIgnoringCase) {
    FlagCatalog catalog(folder.Path());
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Cote D Ivoire", "cote-d-ivoire"},
        {"cote d ivoire", "cote-d-ivoire"},
        {"FRANCE", "12-france"},
        {"Wales", "wales"},
        {"Atlantis", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [nationality, expected] : cases) {
        EXPECT_EQ(catalog.FindNameByNationality(nationality), expected) << nationality;
    }
}

TEST_F(FlagCatalogTest, DecodesOnFirstUseAndKeepsTheSprite) {
    FlagCatalog catalog(folder.Path());
    auto wales = catalog.GetSprite("wales");
    ASSERT_NE(wales, nullptr);
    EXPECT_EQ(wales->name, "wales");
    EXPECT_EQ(wales->GetTexture()->GetWidth(), 30);
    EXPECT_EQ(wales->GetTexture()->GetHeight(), 18);
    EXPECT_EQ(catalog.GetSprite("wales"), wales);
}

TEST_F(FlagCatalogTest, UnknownAndDamagedFlagsGiveNoneAndAreLoggedOnce) {
    FlagCatalog catalog(folder.Path());
    LogCapture log;
    EXPECT_EQ(catalog.GetSprite("atlantis"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "atlantis"));
    auto brokenLines = [&] {
        size_t count = 0;
        for (const LogEntry& entry : log.Entries())
            count += entry.message.find("broken-land") != std::string::npos;
        return count;
    };
    EXPECT_EQ(catalog.GetSprite("broken-land"), nullptr);
    EXPECT_EQ(brokenLines(), 1u);
    EXPECT_EQ(catalog.GetSprite("broken-land"), nullptr);
    EXPECT_EQ(brokenLines(), 1u) << "a broken flag is decoded only once";
}

TEST_F(FlagCatalogTest, LoadAllSkipsDamagedFlagsAndKeepsTheOrder) {
    FlagCatalog catalog(folder.Path());
    LogCapture quiet;
    std::vector<std::string> names;
    for (const auto& sprite : catalog.LoadAll())
        names.push_back(sprite->name);
    EXPECT_EQ(names, (std::vector<std::string>{"12-france", "cote-d-ivoire", "wales"}));
}

TEST_F(FlagCatalogTest, LoadAllAsyncOutlivesItsCatalogue) {
    LogCapture quiet;
    Task<std::vector<std::shared_ptr<Sprite>>> loading = [&] {
        FlagCatalog catalog(folder.Path());
        return catalog.LoadAllAsync();
    }();
    // No engine here: the task finishes on a pool thread.
    for (int i = 0; i < 2000 && !loading.IsCompleted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(loading.IsCompleted());
    std::vector<std::string> names;
    for (const auto& sprite : loading.Result())
        names.push_back(sprite->name);
    EXPECT_EQ(names, (std::vector<std::string>{"12-france", "cote-d-ivoire", "wales"}));
}

TEST(FlagCatalogFolderTest, AMissingFolderGivesAnEmptyCatalogueAndOneError) {
    LogCapture log;
    FlagCatalog catalog("/nonexistent/tollavex/flags");
    EXPECT_EQ(catalog.Count(), 0u);
    EXPECT_TRUE(catalog.LoadAll().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace tollavex
