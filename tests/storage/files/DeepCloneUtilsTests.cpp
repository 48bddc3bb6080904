#include <gtest/gtest.h>

#include "storage/DeepCloneUtils.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex::storage_test {
namespace {

TEST(DeepCloneUtils, GivesBackAnEqualRecordThroughItsJson) {
    const TestCard card{.id = 7, .name = "Zoë", .ratings = {99, 87, 0}};
    EXPECT_EQ(DeepCloneUtils::DeepClone(card), card);

    const TestCard unnamed{.id = -1, .name = std::nullopt, .ratings = {}};
    EXPECT_EQ(DeepCloneUtils::DeepClone(unnamed), unnamed);
}

}  // namespace
}  // namespace tollavex::storage_test
