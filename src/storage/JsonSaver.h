#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/Task.h"
#include "platform/files/AtomicFile.h"
#include "storage/JsonAsync.h"

namespace tollavex {

// Keeps overlapping saves of one file in call order: each save takes a ticket when it is
// called, and a write whose ticket is older than the one already on disk is dropped, so the
// last save called is the one that stays.
class SaveTicket {
  public:
    // Call on the thread that orders the saves (the main thread), when the save is called.
    static SaveTicket Take(const std::string& path);

    // Writes `text` to the ticket's path (atomically) unless a save called later has already
    // written it; returns false when the write was dropped. Throws when writing fails.
    bool WriteIfLatest(std::string_view text) const;

    struct PathOrder;  // defined beside the registry that hands out tickets

  private:
    SaveTicket(std::shared_ptr<PathOrder> order, std::string path, uint64_t number);

    std::shared_ptr<PathOrder> order;
    std::string path;
    uint64_t number;
};

// Records kept as indented JSON files. T has to_json/from_json for nlohmann::ordered_json.
class JsonSaver {
  public:
    JsonSaver() = delete;

    // Encodes `t` (a copy, so the caller may go on changing its record) and writes it to `path`
    // on a background task, creating the folder first; then calls onDataSaved(t). Overlapping
    // saves of one path reach the disk in call order; a save overtaken by a later one skips
    // its write and still reports success, as its data is superseded. An encoding or writing
    // error fails the task and skips the callback, so a lost save is never reported as done.
    // The callback does not take part in deducing T, so a plain lambda can be passed.
    template <class T>
    static Task<> Save(T t, std::string path,
                       std::function<void(const std::type_identity_t<T>&)> onDataSaved = {}) {
        const SaveTicket ticket = SaveTicket::Take(path);
        // Named before the co_await: GCC 12 destroys a capturing lambda made inside it twice.
        RunInBackground work([t = std::move(t), ticket]() mutable {
            ticket.WriteIfLatest(JsonAsync::Encode(t, true));
            return std::move(t);
        });
        t = co_await work;
        if (onDataSaved)
            onDataSaved(t);
    }

    // Reads and decodes `path` on a background task: none when the file does not exist or is
    // blank. A file that cannot be read or decoded fails the task and skips the callback,
    // leaving the caller to decide what to do with it (rather than mistaking it for no data).
    template <class T>
    static Task<std::optional<T>> Load(
        std::string path, std::function<void(const std::optional<T>&)> onDataLoaded = {}) {
        RunInBackground work([path] {
            const std::optional<std::string> text = AtomicFile::ReadIfExists(path);
            return text ? JsonAsync::Decode<T>(*text) : std::optional<T>();
        });
        std::optional<T> result = co_await work;
        if (onDataLoaded)
            onDataLoaded(result);
        co_return std::move(result);
    }
};

}  // namespace tollavex
