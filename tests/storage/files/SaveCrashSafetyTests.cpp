#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/files/StorageTestSupport.h"

extern char** environ;

namespace tollavex::storage_test {
namespace {

// The saving helper program, its standard output read line by line. Killed when dropped.
class SavingProcess {
  public:
    explicit SavingProcess(std::vector<std::string> args) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        output = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        args.insert(args.begin(), TOLLAVEX_TEST_HELPER_PATH);
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + args[0]);
    }
    ~SavingProcess() {
        Kill();
        ::close(output);
    }
    SavingProcess(const SavingProcess&) = delete;
    SavingProcess& operator=(const SavingProcess&) = delete;

    // The next line, waiting up to timeoutMs for it; none on timeout or when output ended.
    std::optional<std::string> ReadLine(int timeoutMs) {
        while (true) {
            if (const auto end = buffered.find('\n'); end != std::string::npos) {
                std::string line = buffered.substr(0, end);
                buffered.erase(0, end + 1);
                return line;
            }
            pollfd ready{.fd = output, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, timeoutMs) <= 0)
                return std::nullopt;
            char chunk[256];
            const ssize_t got = ::read(output, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            buffered.append(chunk, static_cast<size_t>(got));
        }
    }

    void Kill() {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

  private:
    pid_t pid = -1;
    int output = -1;
    std::string buffered;
};

// Checks the file is one complete save: every part of one generation, at least `landed`.
void ExpectWholeSave(const std::string& text, int entryCount, int64_t landed) {
    nlohmann::ordered_json json;
    ASSERT_NO_THROW(json = nlohmann::ordered_json::parse(text))
        << "torn file of " << text.size() << " bytes";
    const int64_t generation = json.at("generation").get<int64_t>();
    EXPECT_GE(generation, landed) << "a save reported as landed is missing";
    const std::string padding(64, static_cast<char>('a' + generation % 26));
    const auto& entries = json.at("entries");
    ASSERT_EQ(entries.size(), static_cast<size_t>(entryCount));
    for (const auto& entry : entries) {
        ASSERT_EQ(entry.at("generation").get<int64_t>(), generation);
        ASSERT_EQ(entry.at("padding").get<std::string>(), padding);
    }
}

TEST(SaveCrashSafety, AKilledSaverLeavesTheLastWholeSave) {
    constexpr int kEntryCount = 1700;  // about 200 KB of indented JSON
    constexpr int kNoResponseMs = 30000;
    TemporaryFolder folder;
    const std::string path = folder / "saves/saved.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int64_t firstGeneration = int64_t{1000000} * (run + 1);
        SavingProcess saver({path, std::to_string(kEntryCount), std::to_string(firstGeneration)});
        ASSERT_EQ(saver.ReadLine(kNoResponseMs), "ready");

        // Lets a random number of saves land, then watches the file and kills the saver the
        // moment the file looks changed mid-write, or after a random number of looks.
        int64_t landed = firstGeneration;
        const auto noteLanded = [&](const std::optional<std::string>& line) {
            if (line && line->starts_with("saved "))
                landed = std::stoll(line->substr(6));
        };
        const int savesToLet = std::uniform_int_distribution(0, 4)(random);
        for (int i = 0; i < savesToLet; ++i) {
            const auto line = saver.ReadLine(kNoResponseMs);
            ASSERT_TRUE(line.has_value()) << "the saver stopped";
            noteLanded(line);
        }
        const auto wholeSize = static_cast<off_t>(std::filesystem::file_size(path));
        const int looks = std::uniform_int_distribution(1, 20000)(random);
        for (int i = 0; i < looks; ++i) {
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0 || info.st_size != wholeSize)
                break;
            noteLanded(saver.ReadLine(0));
        }
        saver.Kill();

        ExpectWholeSave(ReadRaw(path), kEntryCount, landed);
    }
}

}  // namespace
}  // namespace tollavex::storage_test
