#include <gtest/gtest.h>

#include <string>

#include "storage/IOUtils.h"

namespace tollavex {
namespace {

TEST(IOUtils, SplitsAFolderPathAtItsLastSlash) {
    const struct {
        std::string path;
        std::string parent;
        std::string name;
    } cases[] = {
        {"data/cards/legends", "data/cards", "legends"},
        {"/cards", "", "cards"},
        {"data/cards/", "data/cards", ""},
        {"legends", "", "legends"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IOUtils::GetParentFolderPathFromFolderPath(c.path), c.parent) << c.path;
        EXPECT_EQ(IOUtils::GetFolderNameFromFolderPath(c.path), c.name) << c.path;
    }
}

}  // namespace
}  // namespace tollavex
