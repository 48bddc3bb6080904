#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files/TemporaryFiles.h"

namespace tollavex {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Closes the descriptor when it goes out of scope unless it was closed on purpose before.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    // A failing close can report a lost write, so writers check it.
    int Close() { return ::close(std::exchange(fd, -1)); }

  private:
    int fd;
};

// Removes the temporary file unless the rename took it over.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path(std::move(path)) {}
    ~TemporaryFile() {
        if (!path.empty())
            ::unlink(path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path; }
    void Release() { path.clear(); }

  private:
    std::string path;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "no folder in path " + path);
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string TemporaryPathFor(const std::string& folder, const std::string& path) {
    // Unique per process and per write, so overlapping writers never share a temporary.
    static std::atomic<unsigned long long> counter{0};
    const std::string name = path.substr(path.rfind('/') + 1);
    return (folder == "/" ? std::string() : folder) + "/" +
           TemporaryFiles::AtomicWriteName(name, ::getpid(), counter.fetch_add(1));
}

void WriteFully(int fd, std::string_view contents, const std::string& path) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "cannot write " + path);
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is whole
// either way, so a failure here is not worth failing the save for.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    FileDescriptor descriptor(fd);
    ::fsync(descriptor.Get());
}

}  // namespace

void AtomicFile::Write(const std::string& path, std::string_view contents) {
    const std::string folder = FolderOf(path);
    std::filesystem::create_directories(folder);

    TemporaryFile temporary(TemporaryPathFor(folder, path));
    FileDescriptor file(
        ::open(temporary.Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        ThrowErrno(errno, "cannot create " + temporary.Path());

    // A replaced file keeps its permissions (a private file stays private).
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(file.Get(), existing.st_mode & 0777);

    WriteFully(file.Get(), contents, temporary.Path());
    if (::fsync(file.Get()) != 0)
        ThrowErrno(errno, "cannot flush " + temporary.Path());
    if (file.Close() != 0)
        ThrowErrno(errno, "cannot close " + temporary.Path());
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0)
        ThrowErrno(errno, "cannot replace " + path);
    temporary.Release();
    SyncFolder(folder);
}

std::optional<std::string> AtomicFile::ReadIfExists(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        ThrowErrno(errno, "cannot open " + path);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowErrno(errno, "cannot inspect " + path);
    if (S_ISDIR(info.st_mode))
        ThrowErrno(EISDIR, "cannot read " + path);

    std::string contents;
    if (info.st_size > 0)
        contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "cannot read " + path);
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<size_t>(got));
    }
    return contents;
}

}  // namespace tollavex
