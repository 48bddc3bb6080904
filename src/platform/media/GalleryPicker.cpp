/*
 * Gets one picture path from a preset setting or from a desktop file chooser run as a child
 * process. PickImage decides between the two on the calling thread, and FindChooser finds the
 * program. RunChooser then blocks on a background thread until the dialog closes, reading the path
 * from the child's standard output through a pipe. Each pick answers through AnswerSoon or
 * AnswerLater, with none standing for cancelled, failed and unavailable alike.
 */
#include "platform/media/GalleryPicker.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/media/MediaPicture.h"

extern char** environ;

namespace tollavex {

namespace fs = std::filesystem;

namespace {

// A path answer is one line; anything longer than this is not one.
constexpr size_t MAX_CHOOSER_OUTPUT = 64 * 1024;

// A name with a slash is checked as it stands; a bare name gives the first executable regular file
// along PATH.
std::optional<std::string> FindOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        std::error_code error;
        if (fs::is_regular_file(program, error) && ::access(program.c_str(), X_OK) == 0)
            return program;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue;
        const fs::path candidate = fs::path(folder) / program;
        std::error_code error;
        if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::nullopt;
}

// The program's file name picks the option style, so /opt/bin/kdialog is still spoken to as
// kdialog. Each element reaches the child as one argument, so a title with spaces or quotes needs
// no escaping.
std::vector<std::string> ChooserArguments(const std::string& chooser, const std::string& title) {
    const std::string name = fs::path(chooser).filename().string();
    if (name == "kdialog")
        return {chooser,   "--getopenfilename",
                ".",       "image/png image/jpeg",
                "--title", title.empty() ? "Photo" : title};
    return {chooser, "--file-selection",
            "--title=" + (title.empty() ? std::string("Photo") : title),
            "--file-filter=Images | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG"};
}

// Runs the chooser with an argument vector (no shell) and reads the chosen path from its
// output. None when it was cancelled or failed.
std::optional<std::string> RunChooser(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        Log::Error("Could not start the file chooser: no pipe");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // These pointers borrow the strings in `arguments`, which must stay unchanged until the spawn
    // returns; the list has to end with a null.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
    // The parent gives up its write end as well: while any copy stays open, the read loop below
    // would never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // posix_spawn returns the error number itself, so the message is made from that and not from
    // errno.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        Log::Error("Could not start the file chooser " + arguments[0] + ": " +
                   std::strerror(spawned));
        return std::nullopt;
    }
    std::string output;
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // Past the limit the output is still read but dropped, so the child does not block on a
        // full pipe; the size check below then rejects the answer.
        if (output.size() < MAX_CHOOSER_OUTPUT)
            output.append(buffer.data(), static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // Reaps the child so that it does not stay a zombie; a signal during the wait only starts it
    // again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;  // cancelled
    // The chooser ends its answer with a newline that is not part of the path. A newline left
    // inside after this means more than one line, which is refused.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    if (output.empty() || output.size() >= MAX_CHOOSER_OUTPUT ||
        output.find('\n') != std::string::npos)
        return std::nullopt;
    return output;
}

}  // namespace

GalleryPicker::GalleryPicker() : GalleryPicker(Settings{}) {}

GalleryPicker::GalleryPicker(Settings newSettings) : settings(std::move(newSettings)) {}

void GalleryPicker::RequestPermission() {
    Log::Info("Gallery permission requested; a desktop grants it");
}

void GalleryPicker::OpenSettings() {
    Log::Info("Gallery settings requested; a desktop has none to open");
}

// Searched again on every call, so a chooser installed while the program runs is found.
std::optional<std::string> GalleryPicker::FindChooser() const {
    for (const auto& chooser : settings.choosers)
        if (auto found = FindOnPath(chooser))
            return found;
    return std::nullopt;
}

MediaPermission GalleryPicker::PickImage(const std::string& title, const std::string& mimeType,
                                         PicturePathCallback callback) {
    // The configured path wins before display or chooser are looked at, and it is not checked
    // here; a wrong one shows up when the picture is loaded.
    if (settings.configuredPath) {
        AnswerSoon(settings.configuredPath, std::move(callback));
        return GetPermission();
    }
    // Only a warning: the pick goes on, and the chooser's filter stays PNG and JPEG.
    if (mimeType != "image/*" && !mimeType.starts_with("image/"))
        Log::Warning("The gallery offers pictures only, not " + mimeType);
    auto chooser = settings.hasDisplay ? FindChooser() : std::nullopt;
    if (!chooser) {
        Log::Warning("No gallery: no picture is configured and no file chooser is available");
        AnswerSoon(std::nullopt, std::move(callback));
        return GetPermission();
    }
    // The arguments are built now and moved into the task, which does not refer to the picker, so
    // the picker may be gone before the dialog closes.
    AnswerLater([arguments = ChooserArguments(*chooser, title)] { return RunChooser(arguments); },
                std::move(callback));
    return GetPermission();
}

std::shared_ptr<Texture> GalleryPicker::LoadPicture(const std::string& path, int maxSize) {
    return MediaPicture::LoadPicture(path, maxSize);
}

}  // namespace tollavex
