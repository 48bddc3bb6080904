#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tollavex {

// The saved-games service of the game-services platform: slots, handles and request outcomes,
// as the cloud save's backend uses them.

enum class SavedGameRequestStatus {
    Success,
    // The service did not answer in time.
    TimeoutError,
    // No player is signed in.
    AuthenticationError,
    // A slot name or handle the service cannot take (a closed handle, an oversized content).
    BadInputError,
    InternalError,
};

const char* ToString(SavedGameRequestStatus status);

// Where an open may take a slot from.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// Which version an open keeps when the slot has two. The desktop's folder only ever holds one
// version, so both read the same bytes.
enum class ConflictResolutionStrategy { UseOriginal, UseMostRecentlySaved };

// The handle of a slot. Open gives an open handle; a commit closes the handle it was given
// and answers with a new, closed one, so the next request opens the slot again.
class SavedGameMetadata {
  public:
    explicit SavedGameMetadata(std::string filename, bool isOpen)
        : filename(std::move(filename)), open(isOpen) {}

    const std::string& Filename() const { return filename; }
    bool IsOpen() const { return open.load(); }
    void Close() { open.store(false); }

  private:
    std::string filename;
    std::atomic<bool> open;
};

// A change of a slot's description, cover picture or played time with a commit; an empty
// update changes none of them.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<std::vector<uint8_t>> coverImagePng;
    std::optional<int64_t> playedTimeMs;
};

// The saved-games service: named slots whose whole content is replaced by a commit. Answers
// come on a thread of the service, at most once per request, or never.
class SavedGameClient {
  public:
    using OpenAnswer =
        std::function<void(SavedGameRequestStatus, std::shared_ptr<SavedGameMetadata>)>;
    using ReadAnswer = std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)>;

    virtual ~SavedGameClient() = default;

    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     OpenAnswer onOpened) = 0;
    virtual void CommitUpdate(std::shared_ptr<SavedGameMetadata> metadata,
                              SavedGameMetadataUpdate update, std::vector<uint8_t> content,
                              OpenAnswer onCommitted) = 0;
    // Empty bytes on failure, and for a slot that holds nothing.
    virtual void ReadBinaryData(std::shared_ptr<SavedGameMetadata> metadata, ReadAnswer onRead) = 0;
};

}  // namespace tollavex
