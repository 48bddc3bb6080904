#include "storage/JsonSaver.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/files/AtomicFile.h"

namespace tollavex {

// The save order of one file. Kept for the life of the process: the app saves to a handful
// of files, and forgetting one would restart its numbering under saves still in flight.
struct SaveTicket::PathOrder {
    std::mutex writeMutex;
    uint64_t lastTaken = 0;    // guarded by the registry's mutex
    uint64_t lastWritten = 0;  // guarded by writeMutex
};

namespace {

struct SaveOrderRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<SaveTicket::PathOrder>> byPath;
};

SaveOrderRegistry& Registry() {
    static SaveOrderRegistry registry;
    return registry;
}

// "data/save.json", "./data/save.json" and "data//save.json" are one file.
std::string PathKey(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

}  // namespace

SaveTicket::SaveTicket(std::shared_ptr<PathOrder> order, std::string path, uint64_t number)
    : order(std::move(order)), path(std::move(path)), number(number) {}

SaveTicket SaveTicket::Take(const std::string& path) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto& order = registry.byPath[PathKey(path)];
    if (!order)
        order = std::make_shared<PathOrder>();
    return SaveTicket(order, path, ++order->lastTaken);
}

bool SaveTicket::WriteIfLatest(std::string_view text) const {
    std::lock_guard lock(order->writeMutex);
    if (order->lastWritten > number)
        return false;
    AtomicFile::Write(path, text);
    order->lastWritten = number;
    return true;
}

}  // namespace tollavex
