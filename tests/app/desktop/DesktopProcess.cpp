#include "app/desktop/DesktopProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/services/gameservices/GameServicesFolder.h"

extern char** environ;

namespace tollavex::test {

namespace {

// Far beyond any healthy run; only a hung program meets it.
constexpr auto RUN_LIMIT = std::chrono::seconds(120);
constexpr int XVFB_READY_LIMIT_MS = 30'000;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SpawnFileActions {
  public:
    SpawnFileActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    void Open(int descriptor, const std::string& path, int flags) {
        posix_spawn_file_actions_addopen(&actions, descriptor, path.c_str(), flags, 0600);
    }
    void Dup(int from, int to) { posix_spawn_file_actions_adddup2(&actions, from, to); }
    const posix_spawn_file_actions_t* Get() const { return &actions; }

  private:
    posix_spawn_file_actions_t actions;
};

// Owns one end of a pipe.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    void Reset() {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }

  private:
    int fd;
};

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=") ||
            text.starts_with("SDL_VIDEODRIVER="))
            continue;
        out.emplace_back(text);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (auto& word : words)
        out.push_back(word.data());
    out.push_back(nullptr);
    return out;
}

pid_t Spawn(const std::string& program, std::vector<std::string> args,
            std::vector<std::string> environment, const SpawnFileActions& actions) {
    args.insert(args.begin(), program);
    auto argv = Pointers(args);
    auto envp = Pointers(environment);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, program.c_str(), actions.Get(), nullptr, argv.data(), envp.data());
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "posix_spawn " + program);
    return child;
}

// Reaps the child: its exit status, or -1 when it was killed (also when it outran RUN_LIMIT).
int WaitBounded(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + RUN_LIMIT;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tollavex-desktop-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
}

AppResult RunApp(const std::vector<std::string>& args, const ScratchFolder& scratch,
                 const std::vector<std::string>& extraEnvironment) {
    const std::string outPath = (scratch / "app-stdout").string();
    const std::string errPath = (scratch / "app-stderr").string();
    SpawnFileActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Open(STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC);
    actions.Open(STDERR_FILENO, errPath, O_WRONLY | O_CREAT | O_TRUNC);
    // The run's data, settings and caches stay in the scratch folder.
    std::vector<std::string> environment = extraEnvironment;
    environment.push_back("XDG_DATA_HOME=" + (scratch / "data").string());
    environment.push_back("XDG_CONFIG_HOME=" + (scratch / "config").string());
    environment.push_back("XDG_CACHE_HOME=" + (scratch / "cache").string());
    // The default game services know a signed-in player, as a phone with an account does, so
    // no sign-in question covers the screens; a run with --services-dir starts from its own.
    GameServicesFolder((scratch / "data" / "tollavex-services").string())
        .StorePlayer(RUN_APP_PLAYER);
    const pid_t child = Spawn(TOLLAVEX_APP_PATH, args, ChildEnvironment(environment), actions);
    AppResult result;
    result.exitStatus = WaitBounded(child);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

std::unique_ptr<XvfbServer> XvfbServer::Start(std::string& whyNot) {
    if (!IsOnPath("Xvfb")) {
        whyNot = "Xvfb is not installed";
        return nullptr;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        whyNot = "no pipe";
        return nullptr;
    }
    // Xvfb picks a free display itself and writes its number to descriptor 3 once it serves.
    constexpr int DISPLAY_FD = 3;
    FileDescriptor readEnd(ends[0]);
    // Moved off descriptor 3 if it is there: a dup2 onto itself would keep close-on-exec.
    FileDescriptor writeEnd(ends[1] == DISPLAY_FD ? fcntl(ends[1], F_DUPFD_CLOEXEC, 10) : ends[1]);
    if (ends[1] == DISPLAY_FD)
        close(ends[1]);
    SpawnFileActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Open(STDOUT_FILENO, "/dev/null", O_WRONLY);
    actions.Open(STDERR_FILENO, "/dev/null", O_WRONLY);
    actions.Dup(writeEnd.Get(), DISPLAY_FD);
    pid_t pid = 0;
    try {
        // Without GLX the program draws with SDL's software renderer, so no GL driver is loaded
        // (Mesa's, unloaded at exit, leaves memory the leak checker cannot attribute).
        pid = Spawn("Xvfb",
                    {"-displayfd", std::to_string(DISPLAY_FD), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-extension", "GLX"},
                    ChildEnvironment({}), actions);
    } catch (const std::exception& e) {
        whyNot = e.what();
        return nullptr;
    }
    writeEnd.Reset();

    std::string number;
    while (number.empty() || number.back() != '\n') {
        pollfd wait{readEnd.Get(), POLLIN, 0};
        char buffer[16];
        if (poll(&wait, 1, XVFB_READY_LIMIT_MS) <= 0)
            break;
        const ssize_t got = read(readEnd.Get(), buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, static_cast<size_t>(got));
    }
    if (number.empty() || number.back() != '\n') {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        whyNot = "Xvfb did not report a display";
        return nullptr;
    }
    number.pop_back();
    return std::make_unique<XvfbServer>(pid, ":" + number);
}

XvfbServer::~XvfbServer() {
    kill(pid, SIGTERM);
    WaitBounded(pid);
}

bool IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue;
        if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace tollavex::test
