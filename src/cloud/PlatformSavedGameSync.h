#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/engine/WeakRef.h"

namespace tollavex {

class Component;
class SavedGameClient;
class SavedGameMetadata;

// The saved-games backend: writes bytes as the whole content of the app's one cloud slot and
// reads them back through the game-services platform. Each request waits, once per frame,
// until the player is signed in, then opens the slot unless the handle in hand is still open.
// A request whose slot cannot be opened is dropped and never answered (the synchroniser's
// time-out speaks for it). Answers reach the caller on the main thread through the dispatcher.
//
// The waits run as routines of `owner`; requests still waiting when it goes are dropped.
class PlatformSavedGameSync {
  public:
    PlatformSavedGameSync() = delete;

    static constexpr const char* SAVED_GAME_NAME = "saved_game";

    using SaveAnswer = std::function<void(bool isSuccessful)>;
    // No bytes on failure.
    using LoadAnswer =
        std::function<void(bool isSuccessful, std::optional<std::vector<uint8_t>> byteArray)>;

    static void Save(std::vector<uint8_t> byteArray, SaveAnswer onSaveToCloudCompleted,
                     WeakRef<Component> owner);
    static void Load(LoadAnswer onLoadFromCloudCompleted, WeakRef<Component> owner);
    // Runs `action` on the main thread once the slot is open, with the platform's saved-games
    // service.
    static void ExecuteAction(std::function<void(SavedGameClient&)> action,
                              WeakRef<Component> owner);

    // The handle shared by all requests: replaced by every successful open and commit.
    static std::shared_ptr<SavedGameMetadata> GetSavedGameMetadata();
    // Stores the handle an open or a commit answered with; callable from any thread.
    static void SetSavedGameMetadata(std::shared_ptr<SavedGameMetadata> metadata);
    // Forgets the handle (a new engine, tests).
    static void ForgetSavedGameMetadata();

  private:
    static std::mutex metadataMutex;
    static std::shared_ptr<SavedGameMetadata> savedGameMetadata;
};

}  // namespace tollavex
