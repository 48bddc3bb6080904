#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cloud/PlatformSavedGameSync.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/BackgroundTimer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Task.h"
#include "storage/ByteArrayUtils.h"
#include "storage/threading/MainThreadDispatcher.h"

namespace tollavex {

// Saves one record of type T into the cloud slot and loads it back, as [MS-NRBF] bytes through
// the saved-games backend. Encoding and decoding run in the background. Every operation has a
// time-out, so its caller always hears back on the main thread even when the backend never
// answers; an answer that comes after the time-out is reported too, so a caller may hear a
// failure and then the real outcome of one operation.
//
// Bytes that do not decode fail the load at once, logged. The backend's waits run as routines
// of `owner`. Any number of operations may be in flight; each has its own state.
template <class T>
class SavedGameSync {
  public:
    static constexpr int32_t DEFAULT_TIMEOUT_MS = 10000;

    // The record passed in, and whether the backend stored it.
    using SaveCompleted = std::function<void(std::optional<T> savedData, bool isSuccessful)>;
    // Whether the backend read the slot, and its record: none for an empty slot or a failure.
    using LoadCompleted = std::function<void(bool isSuccessful, std::optional<T> savedData)>;

    // Milliseconds; read by each operation as its time-out starts.
    int32_t Timeout = DEFAULT_TIMEOUT_MS;

    explicit SavedGameSync(WeakRef<Component> owner) : owner(std::move(owner)) {}

    void Save(std::optional<T> savedData, SaveCompleted onSaveCompleted) {
        auto operation = std::make_shared<SaveOperation>();
        operation->savedData = std::move(savedData);
        operation->onSaveCompleted = std::move(onSaveCompleted);
        (void)RunSave(operation, owner, Timeout);
    }

    void Load(LoadCompleted onLoadCompleted) {
        auto operation = std::make_shared<LoadOperation>();
        operation->onLoadCompleted = std::move(onLoadCompleted);
        PlatformSavedGameSync::Load(
            [operation](bool isSuccessful, std::optional<std::vector<uint8_t>> bytes) {
                (void)OnLoadFromCloudCompleted(operation, isSuccessful, std::move(bytes));
            },
            owner);
        StartTimeout(operation, Timeout, [operation] {
            (void)OnLoadFromCloudCompleted(operation, false, std::nullopt);
        });
    }

  private:
    struct SaveOperation {
        std::optional<T> savedData;
        SaveCompleted onSaveCompleted;
        std::optional<std::vector<uint8_t>> byteArray;
        std::atomic<bool> isCompleted{false};
    };
    struct LoadOperation {
        LoadCompleted onLoadCompleted;
        std::atomic<bool> isCompleted{false};
    };

    static void OnSaveToCloudCompleted(const std::shared_ptr<SaveOperation>& operation,
                                       bool isSuccessful) {
        operation->isCompleted = true;
        if (operation->onSaveCompleted)
            operation->onSaveCompleted(operation->savedData, isSuccessful);
    }

    // The operation's time-out, on the background timer: when it ends with the operation still
    // pending, `onTimeout` runs on the main thread unless an answer got there first.
    template <typename Operation>
    static void StartTimeout(const std::shared_ptr<Operation>& operation, int32_t timeoutMs,
                             std::function<void()> onTimeout) {
        WeakRef<MainThreadDispatcher> dispatcher(Singleton::GetFirst<MainThreadDispatcher>());
        BackgroundTimer::Instance().After(std::chrono::milliseconds(timeoutMs),
                                          [operation, dispatcher, onTimeout] {
                                              if (operation->isCompleted)
                                                  return;
                                              if (auto held = dispatcher.Weak().lock())
                                                  held->Add([operation, onTimeout] {
                                                      if (!operation->isCompleted)
                                                          onTimeout();
                                                  });
                                          });
    }

    // `timeoutMs` is read when the save starts: the synchroniser may be gone by its end.
    static Task<> RunSave(std::shared_ptr<SaveOperation> operation, WeakRef<Component> owner,
                          int32_t timeoutMs) {
        if (operation->savedData) {
            RunInBackground encode([record = *operation->savedData] {
                return ByteArrayUtils::ObjectToByteArray(record);
            });
            try {
                operation->byteArray = co_await encode;
            } catch (const std::exception& e) {
                // Nothing is sent and no one is told: the record itself is at fault.
                Log::Error(std::string("Cloud record could not be encoded: ") + e.what());
                co_return;
            }
        }
        if (operation->byteArray && !operation->byteArray->empty()) {
            PlatformSavedGameSync::Save(
                *operation->byteArray,
                [operation](bool isSuccessful) { OnSaveToCloudCompleted(operation, isSuccessful); },
                owner);
        } else {
            OnSaveToCloudCompleted(operation, false);
        }
        StartTimeout(operation, timeoutMs,
                     [operation] { OnSaveToCloudCompleted(operation, false); });
    }

    static Task<> OnLoadFromCloudCompleted(std::shared_ptr<LoadOperation> operation,
                                           bool isSuccessful,
                                           std::optional<std::vector<uint8_t>> bytes) {
        std::optional<T> record;
        if (bytes && !bytes->empty()) {
            RunInBackground decode([content = std::move(*bytes)] {
                return ByteArrayUtils::ByteArrayToObject<T>(content);
            });
            try {
                record = co_await decode;
            } catch (const std::exception& e) {
                // Damaged, foreign or hostile bytes: a failed load, and nothing to apply.
                Log::Error(std::string("Cloud record could not be read: ") + e.what());
                isSuccessful = false;
                record.reset();
            }
        }
        operation->isCompleted = true;
        if (operation->onLoadCompleted)
            operation->onLoadCompleted(isSuccessful, std::move(record));
    }

    WeakRef<Component> owner;
};

}  // namespace tollavex
