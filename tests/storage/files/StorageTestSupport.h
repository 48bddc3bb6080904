#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Engine.h"
#include "support/TemporaryFolder.h"

namespace tollavex::storage_test {

// A small record with the JSON functions every stored record has.
struct TestCard {
    int64_t id = 0;
    std::optional<std::string> name;
    std::vector<int32_t> ratings;

    friend bool operator==(const TestCard&, const TestCard&) = default;
};

inline void to_json(nlohmann::ordered_json& json, const TestCard& card) {
    json = nlohmann::ordered_json::object();
    json["id"] = card.id;
    json["name"] = card.name ? nlohmann::ordered_json(*card.name) : nlohmann::ordered_json();
    json["ratings"] = card.ratings;
}

inline void from_json(const nlohmann::ordered_json& json, TestCard& card) {
    json.at("id").get_to(card.id);
    const auto& name = json.at("name");
    card.name = name.is_null() ? std::nullopt : std::optional(name.get<std::string>());
    json.at("ratings").get_to(card.ratings);
}

using TemporaryFolder = test::TemporaryFolder;

inline std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteRaw(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Names in `folder` that start with '.', where an interrupted write would leave its temporary.
inline std::vector<std::string> HiddenNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("."))
            names.push_back(name);
    }
    return names;
}

// An engine on the test's thread and a folder to work in.
class StorageTest : public ::testing::Test {
  protected:
    // Frames are far quicker than file work, so each frame first waits for the background.
    template <typename TaskType>
    void Finish(const TaskType& task) {
        for (int frame = 0; frame < 500 && !task.IsCompleted(); ++frame) {
            BackgroundPool::Instance().WaitIdle();
            engine.Step();
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    TemporaryFolder folder;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
};

}  // namespace tollavex::storage_test
