#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tollavex::test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    // Writes `text` into a file of the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

  private:
    std::filesystem::path path;
};

struct AppResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// The player the default game services of RunApp have signed in.
inline constexpr const char* RUN_APP_PLAYER = "Test Player";

// Runs the built tollavex with `args`, no standard input and its output captured in files of
// `scratch`. The environment is this process's without any display (DISPLAY,
// WAYLAND_DISPLAY, SDL_VIDEODRIVER), plus `extraEnvironment` ("NAME=value"); data, settings,
// caches and game services (with RUN_APP_PLAYER signed in) live in `scratch`. A run that has
// not ended after a generous bound is killed and reported as not exited.
AppResult RunApp(const std::vector<std::string>& args, const ScratchFolder& scratch,
                 const std::vector<std::string>& extraEnvironment = {});

// An X server of its own on a free display, without OpenGL, stopped when destroyed.
class XvfbServer {
  public:
    // None, with the reason in `whyNot`, when Xvfb is missing or does not come up.
    static std::unique_ptr<XvfbServer> Start(std::string& whyNot);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& Display() const { return display; }

    // Use Start.
    XvfbServer(pid_t pid, std::string display) : pid(pid), display(std::move(display)) {}

  private:
    pid_t pid;
    std::string display;
};

// Whether `program` is an executable file in a folder of PATH.
bool IsOnPath(const std::string& program);

}  // namespace tollavex::test
