#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace tollavex {

namespace {

UrlOpener::Launcher& LauncherOverride() {
    static UrlOpener::Launcher launcher;
    return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("Cannot start " + arguments.front() + ": " + std::strerror(error));
        return false;
    }
    // The opener returns once the browser has the address; reap it without waiting here.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The address as a log may show it: control characters would forge log lines.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 512));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return out;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool UrlOpener::OpenURL(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Warning("URL refused: only http and https addresses are opened: " + Printable(url));
        return false;
    }
    Log::Info("Opening URL: " + std::string(url));
    const std::vector<std::string> arguments{"xdg-open", std::string(url)};
    if (const Launcher& launcher = LauncherOverride())
        return launcher(arguments);
    return Spawn(arguments);
}

void UrlOpener::SetLauncher(Launcher launcher) {
    LauncherOverride() = std::move(launcher);
}

}  // namespace tollavex
