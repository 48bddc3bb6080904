#include "storage/ShippedAssetsUtils.h"

#include <filesystem>
#include <stdexcept>

#include "platform/files/AtomicFile.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace fs = std::filesystem;

namespace {

// Asset names come from data files; one that could reach outside the assets folder is refused.
void RequireNameInsideFolder(const std::string& fileName) {
    const fs::path name(fileName);
    bool inside =
        !fileName.empty() && name.is_relative() && fileName.find('\0') == std::string::npos;
    for (const auto& part : name)
        if (part == "..")
            inside = false;
    if (!inside)
        throw std::invalid_argument("asset name outside the assets folder: " + fileName);
}

}  // namespace

void ShippedAssetsUtils::CopyNow(const std::string& fileName, const std::string& filepath) {
    RequireNameInsideFolder(fileName);
    const std::string shippedPath = AppPaths::ShippedAssetsPath() + "/" + fileName;
    const auto contents = AtomicFile::ReadIfExists(shippedPath);
    if (!contents)
        throw std::runtime_error("no shipped asset " + shippedPath);
    AtomicFile::Write(filepath, *contents);
}

Task<std::string> ShippedAssetsUtils::GetFinalPathOnDevice(std::string fileName) {
    RequireNameInsideFolder(fileName);
    std::string finalPath = AppPaths::PersistentDataPath() + "/" + fileName;
    // Named before the co_await: GCC 12 destroys a capturing lambda made inside it twice.
    RunInBackground work([fileName, finalPath] {
        if (!fs::exists(finalPath))
            CopyNow(fileName, finalPath);
    });
    co_await work;
    co_return std::move(finalPath);
}

Task<> ShippedAssetsUtils::CopyFromShippedAssetsToFilePath(std::string fileName,
                                                           std::string filepath) {
    RunInBackground work([fileName, filepath] { CopyNow(fileName, filepath); });
    co_await work;
}

}  // namespace tollavex
