// Saves one large record again and again, one save per frame, until it is killed. The
// crash-safety test kills it at random moments and checks the file it leaves behind.
//
// Usage: tollavex-test-helper <path> <entryCount> <firstGeneration>
// Prints "ready" once the first save has landed, then "saved <generation>" after each save.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "helpers/DieWithParent.h"
#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Engine.h"
#include "storage/JsonSaver.h"

namespace tollavex {
namespace {

// Every part of the record carries its generation, so a file mixed from two saves shows.
struct GenerationRecord {
    int64_t generation = 0;
    int entryCount = 0;
};

void to_json(nlohmann::ordered_json& json, const GenerationRecord& record) {
    const std::string padding(64, static_cast<char>('a' + record.generation % 26));
    json = nlohmann::ordered_json::object();
    json["generation"] = record.generation;
    json["entries"] = nlohmann::ordered_json::array();
    for (int i = 0; i < record.entryCount; ++i)
        json["entries"].push_back({{"generation", record.generation}, {"padding", padding}});
}

// Bounds the run in case the test that started it is gone without killing it.
constexpr int kMostSaves = 100000;

int Run(const std::string& path, int entryCount, int64_t firstGeneration) {
    Engine engine(EngineOptions{.fixedDeltaTime = 0.02});
    for (int64_t generation = firstGeneration; generation < firstGeneration + kMostSaves;
         ++generation) {
        auto save = JsonSaver::Save(GenerationRecord{generation, entryCount}, path);
        while (!save.IsCompleted()) {
            BackgroundPool::Instance().WaitIdle();
            engine.Step();
        }
        if (save.IsFaulted()) {
            std::fprintf(stderr, "save failed: %s\n", detail::DescribeError(save.Error()).c_str());
            return 1;
        }
        if (generation == firstGeneration)
            std::printf("ready\n");
        std::printf("saved %lld\n", static_cast<long long>(generation));
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace
}  // namespace tollavex

int main(int argc, char** argv) {
    if (!tollavex::test::DieWithParent())
        return 1;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <path> <entryCount> <firstGeneration>\n", argv[0]);
        return 2;
    }
    return tollavex::Run(argv[1], std::atoi(argv[2]), std::atoll(argv[3]));
}
