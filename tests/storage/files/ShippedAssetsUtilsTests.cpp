#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/AppPaths.h"
#include "storage/ShippedAssetsUtils.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex::storage_test {
namespace {

namespace fs = std::filesystem;

class ShippedAssetsUtilsTest : public StorageTest {
  protected:
    ShippedAssetsUtilsTest()
        : previousData(AppPaths::PersistentDataPath()),
          previousAssets(AppPaths::ShippedAssetsPath()) {
        AppPaths::SetPersistentDataPath(folder / "data");
        AppPaths::SetShippedAssetsPath(folder / "assets");
        WriteRaw(folder / "assets/players/base.csv", "id,name\n1,Ana\n");
    }
    ~ShippedAssetsUtilsTest() override {
        AppPaths::SetPersistentDataPath(previousData);
        AppPaths::SetShippedAssetsPath(previousAssets);
    }

    std::string previousData;
    std::string previousAssets;
};

TEST_F(ShippedAssetsUtilsTest, FinalPathCopiesTheShippedFileOnlyWhileNoCopyExists) {
    const std::string expectedPath = folder / "data/players/base.csv";
    auto first = ShippedAssetsUtils::GetFinalPathOnDevice("players/base.csv");
    Finish(first);
    EXPECT_EQ(first.Result(), expectedPath);
    EXPECT_EQ(ReadRaw(expectedPath), "id,name\n1,Ana\n");

    WriteRaw(expectedPath, "id,name\n1,Ana\n2,Changed by the fan\n");
    auto second = ShippedAssetsUtils::GetFinalPathOnDevice("players/base.csv");
    Finish(second);
    EXPECT_EQ(second.Result(), expectedPath);
    EXPECT_EQ(ReadRaw(expectedPath), "id,name\n1,Ana\n2,Changed by the fan\n");
}

TEST_F(ShippedAssetsUtilsTest, CopyReplacesTheTargetFile) {
    const std::string target = folder / "elsewhere/base.csv";
    WriteRaw(target, "an old and longer text than the shipped one");
    auto task = ShippedAssetsUtils::CopyFromShippedAssetsToFilePath("players/base.csv", target);
    Finish(task);
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(ReadRaw(target), "id,name\n1,Ana\n");
}

TEST_F(ShippedAssetsUtilsTest, AMissingOrEscapingNameFailsAndWritesNothing) {
    WriteRaw(folder / "secret.txt", "outside the assets");
    const std::vector<std::string> names{"players/missing.csv", "../secret.txt",
                                         "players/../../secret.txt", folder / "secret.txt", ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto finalPath = ShippedAssetsUtils::GetFinalPathOnDevice(name);
        auto copy =
            ShippedAssetsUtils::CopyFromShippedAssetsToFilePath(name, folder / "copy/out.txt");
        Finish(finalPath);
        Finish(copy);
        EXPECT_TRUE(finalPath.IsFaulted());
        EXPECT_TRUE(copy.IsFaulted());
    }
    EXPECT_FALSE(fs::exists(folder / "data"));
    EXPECT_FALSE(fs::exists(folder / "copy"));
}

}  // namespace
}  // namespace tollavex::storage_test
