#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Task.h"
#include "platform/services/AppPaths.h"
#include "storage/JsonSaver.h"
#include "storage/ShippedAssetsUtils.h"
#include "storage/repository/AsyncLock.h"
#include "storage/repository/JsonRepositoryItem.h"
#include "storage/repository/JsonRepositoryItems.h"

namespace tollavex {

// The records of one JSON file in the persistent folder, held in memory and written back after
// every change. Operations return at once and complete on later frames; callbacks run on the
// main thread. Call them from the main thread only.
//
// On construction the repository finds its file (copying the shipped one into the persistent
// folder on first run) and reads it; changes asked for meanwhile wait for that first read, so
// they are applied to the file's records instead of being replaced by them.
//
// The operations share the repository's state rather than the repository object, so a
// repository destroyed with work in flight leaves nothing dangling: the work still completes.
template <typename T>
requires JsonRepositoryItem<T> && std::copyable<T> && std::default_initializable<T>
class JsonRepository {
  public:
    using ListAction = std::function<void(std::vector<T>&)>;
    using Action = std::function<void()>;

    virtual ~JsonRepository() = default;
    JsonRepository(const JsonRepository&) = delete;
    JsonRepository& operator=(const JsonRepository&) = delete;

    // The file's name, without a folder.
    const std::string& GetFileName() const { return state->fileName; }

    // Reads the file and hands its records to action: the repository's own list, live.
    Task<> GetAll(ListAction action = {}) { return GetAllOf(state, std::move(action)); }
    // Replaces the stored record with item's id where it stands, or appends item.
    Task<> Insert(T item, Action action = {}) {
        return InsertInto(state, std::move(item), std::move(action));
    }
    // Removes every record with this id.
    Task<> Delete(std::int64_t id, Action action = {}) {
        return DeleteFrom(state, id, std::move(action));
    }
    Task<> DeleteAll(Action action = {}) { return DeleteAllOf(state, std::move(action)); }

    const JsonRepositoryItems<T>& GetItems() const { return state->items; }
    const std::optional<std::string>& GetFinalPathOnDevice() const {
        return state->finalPathOnDevice;
    }
    bool IsFirstGetAllCompleted() const { return state->isFirstGetAllCompleted; }

  protected:
    // A concrete repository names its file here, relative to the persistent folder; the first
    // read starts at once. A name reaching outside that folder throws std::invalid_argument.
    explicit JsonRepository(std::string fileName) : state(std::make_shared<State>()) {
        RequireNameInsideFolder(fileName);
        state->fileName = std::move(fileName);
        static_cast<void>(Init(state));
    }

  private:
    struct State {
        std::string fileName;
        JsonRepositoryItems<T> items;
        std::optional<std::string> finalPathOnDevice;
        bool isFirstGetAllCompleted = false;
        AsyncLock semaphoreSlim;
    };
    using StatePtr = std::shared_ptr<State>;

    static void RequireNameInsideFolder(const std::string& fileName) {
        const std::filesystem::path name(fileName);
        bool inside =
            !fileName.empty() && name.is_relative() && fileName.find('\0') == std::string::npos;
        for (const auto& part : name)
            if (part == "..")
                inside = false;
        if (!inside)
            throw std::invalid_argument("repository file outside the data folder: " + fileName);
    }

    static Task<> Init(StatePtr s) {
        std::string path;
        std::string failure;
        try {
            path = co_await ShippedAssetsUtils::GetFinalPathOnDevice(s->fileName);
            if (path.empty())
                failure = "no path was given";
        } catch (...) {
            failure = detail::DescribeError(std::current_exception());
        }
        // Without the shipped file the repository still keeps its records, starting empty.
        if (!failure.empty()) {
            path = AppPaths::PersistentDataPath() + "/" + s->fileName;
            Log::Warning("Repository " + s->fileName + " has no shipped file (" + failure +
                         "); using " + path);
        }
        s->finalPathOnDevice = std::move(path);

        State* raw = s.get();
        ListAction markRead = [raw](std::vector<T>&) { raw->isFirstGetAllCompleted = true; };
        co_await GetAllOf(s, std::move(markRead));
    }

    // Lambdas and awaiters are named before each co_await in this file: GCC 12 destroys a
    // capturing lambda made inside a co_await expression twice.
    static Task<> WaitForPathOnDevice(StatePtr s) {
        const Until pathKnown{
            [s] { return s->finalPathOnDevice && !s->finalPathOnDevice->empty(); }};
        co_await pathKnown;
    }

    static Task<> WaitForFirstGetAll(StatePtr s) {
        const Until firstRead{[s] { return s->isFirstGetAllCompleted; }};
        co_await firstRead;
    }

    static Task<> GetAllOf(StatePtr s, ListAction action) {
        co_await WaitForPathOnDevice(s);
        auto permit = co_await s->semaphoreSlim.Acquire();
        const std::string path = *s->finalPathOnDevice;
        std::string failure;
        try {
            auto loaded = co_await JsonSaver::Load<JsonRepositoryItems<T>>(path);
            if (loaded)
                s->items = std::move(*loaded);
        } catch (...) {
            failure = detail::DescribeError(std::current_exception());
        }
        if (!failure.empty()) {
            // The next change rewrites the file; the unreadable one is kept for recovery.
            const std::string keptAs = co_await KeepDamagedFile(path);
            Log::Error("Repository " + s->fileName + " could not read " + path + " (" + failure +
                       "); keeping the " + std::to_string(s->items.list.size()) +
                       " records in memory" +
                       (keptAs.empty() ? std::string() : "; the file was kept as " + keptAs));
        }
        if (action)
            action(s->items.list);
    }

    static Task<> InsertInto(StatePtr s, T item, Action action) {
        co_await WaitForPathOnDevice(s);
        co_await WaitForFirstGetAll(s);
        {
            auto permit = co_await s->semaphoreSlim.Acquire();
            auto& list = s->items.list;
            const std::int64_t id = item.GetId();
            // The last record with the id is the one that stands for it.
            auto match = std::find_if(list.rbegin(), list.rend(),
                                      [id](const T& record) { return record.GetId() == id; });
            if (match != list.rend())
                *match = std::move(item);
            else
                list.push_back(std::move(item));
        }
        co_await Save(s, std::move(action));
    }

    static Task<> DeleteFrom(StatePtr s, std::int64_t id, Action action) {
        co_await WaitForPathOnDevice(s);
        co_await WaitForFirstGetAll(s);
        {
            auto permit = co_await s->semaphoreSlim.Acquire();
            std::erase_if(s->items.list, [id](const T& record) { return record.GetId() == id; });
        }
        co_await Save(s, std::move(action));
    }

    static Task<> DeleteAllOf(StatePtr s, Action action) {
        co_await WaitForPathOnDevice(s);
        co_await WaitForFirstGetAll(s);
        {
            auto permit = co_await s->semaphoreSlim.Acquire();
            s->items.list.clear();
        }
        co_await Save(s, std::move(action));
    }

    // A failed write fails the operation's task and skips action; the change stays in memory
    // and goes to the file with the next successful write.
    static Task<> Save(StatePtr s, Action action) {
        auto permit = co_await s->semaphoreSlim.Acquire();
        const std::string path = *s->finalPathOnDevice;
        std::string failure;
        try {
            co_await JsonSaver::Save(s->items, path);
        } catch (...) {
            failure = detail::DescribeError(std::current_exception());
        }
        if (!failure.empty())
            throw std::runtime_error("Repository " + s->fileName + " could not write " + path +
                                     ": " + failure);
        if (action)
            action();
    }

    // Copies an unreadable file next to itself as <name>.damaged; returns that path, or
    // nothing when the copy failed.
    static Task<std::string> KeepDamagedFile(std::string path) {
        std::string keptAs = path + ".damaged";
        RunInBackground copy([path, keptAs] {
            std::error_code error;
            return std::filesystem::copy_file(
                       path, keptAs, std::filesystem::copy_options::overwrite_existing, error) &&
                   !error;
        });
        const bool copied = co_await copy;
        co_return copied ? keptAs : std::string();
    }

    StatePtr state;
};

}  // namespace tollavex
