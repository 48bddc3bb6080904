#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/files/StorageTestSupport.h"

namespace tollavex {
namespace {

TEST(DeviceInfoTest, ModelNameIsTheFirstCleanLineOfTheProductName) {
    storage_test::TemporaryFolder folder;
    struct Case {
        std::string contents;
        std::string expected;
    };
    const Case cases[] = {
        {"Latitude 7420\n", "Latitude 7420"},
        {"  ThinkStation P3 \t\r\nsecond line\n", "ThinkStation P3"},
        {"Box\x1b[31m One\n", "Box[31m One"},
        {" \n", DeviceInfo::DEFAULT_MODEL},
        {"", DeviceInfo::DEFAULT_MODEL},
        {std::string(500, 'x'), std::string(128, 'x')},
    };
    for (const auto& c : cases) {
        const std::string path = folder / "product_name";
        storage_test::WriteRaw(path, c.contents);
        EXPECT_EQ(DeviceInfo::ReadDeviceModel(path), c.expected) << c.contents;
    }
    EXPECT_EQ(DeviceInfo::ReadDeviceModel(folder / "absent"), DeviceInfo::DEFAULT_MODEL);
    EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
}

}  // namespace
}  // namespace tollavex
