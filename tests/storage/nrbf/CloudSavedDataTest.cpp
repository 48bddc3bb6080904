#include "cloud/CloudSavedData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tollavex {
namespace {

TEST(CloudSavedData, NewRecordHasNoDeviceAndTimeZero) {
    const CloudSavedData record;
    EXPECT_FALSE(record.lastSaveDeviceName.has_value());
    EXPECT_EQ(record.lastSaveTimeS, 0.0);
}

TEST(CloudSavedData, JsonKeepsMemberOrderAndNullName) {
    EXPECT_EQ(nlohmann::ordered_json(CloudSavedData{"Pixel", 63842014231.5}).dump(),
              R"({"lastSaveDeviceName":"Pixel","lastSaveTimeS":63842014231.5})");
    EXPECT_EQ(nlohmann::ordered_json(CloudSavedData{}).dump(),
              R"({"lastSaveDeviceName":null,"lastSaveTimeS":0.0})");
}

}  // namespace
}  // namespace tollavex
