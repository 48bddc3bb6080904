#include "cloud/PlatformSavedGameSync.h"

#include <utility>

#include "core/singleton/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/services/gameservices/GameServices.h"
#include "services/social/SocialWrapper.h"
#include "storage/threading/MainThreadDispatcher.h"

namespace tollavex {

std::mutex PlatformSavedGameSync::metadataMutex;
std::shared_ptr<SavedGameMetadata> PlatformSavedGameSync::savedGameMetadata;

namespace {

SavedGameClient* Client() {
    auto* social = Singleton::GetFirst<SocialWrapper>();
    GameServices* platform = social ? social->Platform() : nullptr;
    return platform ? platform->SavedGame() : nullptr;
}

bool ReadyForRequests() {
    auto* social = Singleton::GetFirst<SocialWrapper>();
    return social && social->IsAuthenticated() && Singleton::GetFirst<MainThreadDispatcher>() &&
           Client();
}

// From any thread: runs `fn` on the main thread in the dispatcher's next drain. The dispatcher
// is held while it is handed the action, so it cannot go meanwhile.
void Post(const WeakRef<MainThreadDispatcher>& dispatcher, std::function<void()> fn) {
    if (auto held = dispatcher.Weak().lock())
        held->Add(std::move(fn));
}

// Main thread: runs `action` with the service, if it is still there.
void RunWithClient(const std::function<void(SavedGameClient&)>& action) {
    if (SavedGameClient* client = Client())
        action(*client);
    else  // the app is shutting down
        Log::Info("Saved games are not available any more; the request is dropped");
}

Routine WaitAndExecute(std::function<void(SavedGameClient&)> action) {
    co_await Until{ReadyForRequests};
    WeakRef<MainThreadDispatcher> dispatcher(Singleton::GetFirst<MainThreadDispatcher>());
    const std::shared_ptr<SavedGameMetadata> metadata =
        PlatformSavedGameSync::GetSavedGameMetadata();
    if (metadata && metadata->IsOpen()) {
        Post(dispatcher, [action] { RunWithClient(action); });
        co_return;
    }
    Client()->OpenWithAutomaticConflictResolution(
        PlatformSavedGameSync::SAVED_GAME_NAME, DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseOriginal,
        [dispatcher, action](SavedGameRequestStatus status,
                             std::shared_ptr<SavedGameMetadata> opened) {
            if (status != SavedGameRequestStatus::Success) {
                Log::Warning("Could not open saved game");
                return;
            }
            Log::Info("Saved game opened successfully");
            PlatformSavedGameSync::SetSavedGameMetadata(std::move(opened));
            Post(dispatcher, [action] { RunWithClient(action); });
        });
}

}  // namespace

std::shared_ptr<SavedGameMetadata> PlatformSavedGameSync::GetSavedGameMetadata() {
    std::lock_guard lock(metadataMutex);
    return savedGameMetadata;
}

void PlatformSavedGameSync::SetSavedGameMetadata(std::shared_ptr<SavedGameMetadata> metadata) {
    std::lock_guard lock(metadataMutex);
    savedGameMetadata = std::move(metadata);
}

void PlatformSavedGameSync::ForgetSavedGameMetadata() {
    SetSavedGameMetadata(nullptr);
}

void PlatformSavedGameSync::ExecuteAction(std::function<void(SavedGameClient&)> action,
                                          WeakRef<Component> owner) {
    Component* waiter = owner.Get();
    if (!waiter || waiter->IsDestroyed()) {
        Log::Warning("A saved-game request came with no one to wait for it; dropped");
        return;
    }
    waiter->StartRoutine(WaitAndExecute(std::move(action)));
}

void PlatformSavedGameSync::Save(std::vector<uint8_t> byteArray, SaveAnswer onSaveToCloudCompleted,
                                 WeakRef<Component> owner) {
    ExecuteAction(
        [bytes = std::move(byteArray),
         answer = std::move(onSaveToCloudCompleted)](SavedGameClient& client) mutable {
            WeakRef<MainThreadDispatcher> dispatcher(Singleton::GetFirst<MainThreadDispatcher>());
            client.CommitUpdate(GetSavedGameMetadata(), SavedGameMetadataUpdate{}, std::move(bytes),
                                [dispatcher, answer](SavedGameRequestStatus status,
                                                     std::shared_ptr<SavedGameMetadata> committed) {
                                    const bool saved = status == SavedGameRequestStatus::Success;
                                    if (saved) {
                                        Log::Info("Game saved successfully");
                                        SetSavedGameMetadata(std::move(committed));
                                    } else {
                                        Log::Warning("Could not save game");
                                    }
                                    if (answer)
                                        Post(dispatcher, [answer, saved] { answer(saved); });
                                });
        },
        std::move(owner));
}

void PlatformSavedGameSync::Load(LoadAnswer onLoadFromCloudCompleted, WeakRef<Component> owner) {
    ExecuteAction(
        [answer = std::move(onLoadFromCloudCompleted)](SavedGameClient& client) {
            WeakRef<MainThreadDispatcher> dispatcher(Singleton::GetFirst<MainThreadDispatcher>());
            client.ReadBinaryData(
                GetSavedGameMetadata(),
                [dispatcher, answer](SavedGameRequestStatus status, std::vector<uint8_t> bytes) {
                    const bool loaded = status == SavedGameRequestStatus::Success;
                    if (loaded)
                        Log::Info("Game loaded successfully");
                    else
                        Log::Warning("Could not load saved game");
                    if (!answer)
                        return;
                    std::optional<std::vector<uint8_t>> content;
                    if (loaded)
                        content = std::move(bytes);
                    Post(dispatcher, [answer, loaded, content = std::move(content)] {
                        answer(loaded, content);
                    });
                });
        },
        std::move(owner));
}

}  // namespace tollavex
