#include "platform/services/gameservices/LocalGameServices.h"

#include <exception>
#include <mutex>
#include <utility>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "platform/engine/SynchronizationContext.h"
#include "platform/services/gameservices/PlayerName.h"

namespace tollavex {

struct LocalGameServices::Shared {
    explicit Shared(LocalGameServicesOptions& options)
        : folder(options.folder), mode(options.mode), definitions(std::move(options.definitions)) {}

    const GameServicesFolder folder;
    const GameServicesMode mode;
    const GameServicesDefinitions definitions;

    mutable std::mutex mutex;
    std::optional<std::string> player;
    bool anonymous = false;
    bool debugLogging = false;
    std::weak_ptr<GameServicesScreens> screens;
    // Interactive sign-ins waiting for the one question on screen.
    bool asking = false;
    std::vector<Answer> askWaiters;

    std::optional<std::string> Player() const {
        std::lock_guard lock(mutex);
        return player;
    }
    std::shared_ptr<GameServicesScreens> Screens() const {
        std::lock_guard lock(mutex);
        return screens.lock();
    }
    void Debug(const std::string& message) const {
        bool enabled = false;
        {
            std::lock_guard lock(mutex);
            enabled = debugLogging;
        }
        if (enabled)
            Log::Info("Game services: " + message);
    }
    // Whether a request other than a sign-in is answered, and with success: none when it is
    // never answered.
    std::optional<bool> Answers() const {
        if (mode == GameServicesMode::NeverAnswer)
            return std::nullopt;
        return mode != GameServicesMode::Fail;
    }
};

namespace {

using Shared = LocalGameServices::Shared;
using Answer = GameServices::Answer;

// Runs `fn` on the caller's main thread when the request came from there, else right here.
void Deliver(const std::shared_ptr<SynchronizationContext>& context, std::function<void()> fn) {
    if (context)
        context->Post(std::move(fn));
    else
        fn();
}

void Reply(const std::shared_ptr<SynchronizationContext>& context, Answer answer, bool outcome) {
    if (answer)
        Deliver(context, [answer = std::move(answer), outcome] { answer(outcome); });
}

void SignIn(Shared& shared, const std::string& name) {
    std::lock_guard lock(shared.mutex);
    shared.player = name;
}

// Ends the question on screen: every interactive sign-in waiting for it hears `outcome`.
void FinishAsking(Shared& shared, bool outcome) {
    std::vector<Answer> waiters;
    {
        std::lock_guard lock(shared.mutex);
        shared.asking = false;
        waiters.swap(shared.askWaiters);
    }
    for (Answer& waiter : waiters)
        if (waiter)
            waiter(outcome);
}

// Main thread: asks for a player name, or joins the question already on screen.
void AskPlayerName(const std::shared_ptr<Shared>& shared,
                   const std::shared_ptr<SynchronizationContext>& context, Answer answer) {
    {
        std::lock_guard lock(shared->mutex);
        shared->askWaiters.push_back(std::move(answer));
        if (shared->asking)
            return;
        shared->asking = true;
    }
    std::shared_ptr<GameServicesScreens> screens = shared->Screens();
    if (!screens) {
        // Also the case while the app shuts down, after its screens have gone.
        Log::Info("Game services: no screen to ask for a player name; sign-in failed");
        FinishAsking(*shared, false);
        return;
    }
    screens->AskPlayerName([shared, context](std::optional<std::string> typed) {
        const std::optional<std::string> name = typed ? ToPlayerName(*typed) : std::nullopt;
        if (!name) {
            shared->Debug("sign-in declined");
            FinishAsking(*shared, false);
            return;
        }
        BackgroundPool::Instance().Run([shared, context, name = *name] {
            bool stored = false;
            try {
                shared->folder.StorePlayer(name);
                stored = true;
            } catch (const std::exception& e) {
                Log::Error(std::string("Game services: the player could not be stored: ") +
                           e.what());
            }
            Deliver(context, [shared, name, stored] {
                if (stored) {
                    SignIn(*shared, name);
                    shared->Debug("signed in as " + name);
                }
                FinishAsking(*shared, stored);
            });
        });
    });
}

std::optional<std::string> StoredPlayer(const Shared& shared) {
    try {
        return shared.folder.LoadPlayer();
    } catch (const std::exception& e) {
        Log::Error(std::string("Game services: the player could not be read: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

LocalGameServices::LocalGameServices(LocalGameServicesOptions options)
    : shared(std::make_shared<Shared>(options)), answerDelay(options.answerDelay) {}

LocalGameServices::~LocalGameServices() = default;

template <typename Job>
void LocalGameServices::Schedule(Job job) {
    worker.After(answerDelay, [shared = shared, job = std::move(job)]() mutable { job(*shared); });
}

const GameServicesFolder& LocalGameServices::Folder() const {
    return shared->folder;
}

GameServicesMode LocalGameServices::Mode() const {
    return shared->mode;
}

void LocalGameServices::SetDebugLogging(bool enabled) {
    std::lock_guard lock(shared->mutex);
    shared->debugLogging = enabled;
}

void LocalGameServices::Activate() {
    Log::Info("Game services kept in " + shared->folder.Path() + " (" +
              std::string(ToString(shared->mode)) + ")");
}

void LocalGameServices::SetScreens(std::weak_ptr<GameServicesScreens> screens) {
    std::lock_guard lock(shared->mutex);
    shared->screens = std::move(screens);
}

void LocalGameServices::Authenticate(SignInMode mode, Answer onSignedIn) {
    auto context = SynchronizationContext::Current();
    std::weak_ptr<Shared> weak = shared;
    Schedule([mode, context, weak, answer = std::move(onSignedIn)](Shared& s) mutable {
        if (s.mode == GameServicesMode::SignedOut) {
            s.Debug("sign-in refused: signed-out switch");
            Reply(context, std::move(answer), false);
            return;
        }
        if (std::optional<std::string> stored = StoredPlayer(s)) {
            Deliver(context, [weak, name = *stored, answer = std::move(answer)] {
                if (auto alive = weak.lock()) {
                    SignIn(*alive, name);
                    alive->Debug("signed in as " + name);
                }
                if (answer)
                    answer(true);
            });
            return;
        }
        if (mode == SignInMode::Automatic) {
            s.Debug("automatic sign-in: no player stored");
            Reply(context, std::move(answer), false);
            return;
        }
        Deliver(context, [weak, context, answer = std::move(answer)]() mutable {
            if (auto alive = weak.lock())
                AskPlayerName(alive, context, std::move(answer));
            else if (answer)
                answer(false);
        });
    });
}

bool LocalGameServices::IsAuthenticated() const {
    return shared->Player().has_value();
}

std::string LocalGameServices::UserName() const {
    return shared->Player().value_or("");
}

void LocalGameServices::SignInAnonymously(Answer onSignedIn) {
    auto context = SynchronizationContext::Current();
    Schedule([context, answer = std::move(onSignedIn)](Shared& s) mutable {
        const std::optional<bool> outcome = s.Answers();
        if (!outcome)
            return;
        if (*outcome) {
            std::lock_guard lock(s.mutex);
            s.anonymous = true;
        }
        s.Debug(*outcome ? "signed in anonymously" : "anonymous sign-in failed: fail switch");
        Reply(context, std::move(answer), *outcome);
    });
}

bool LocalGameServices::IsSignedInAnonymously() const {
    std::lock_guard lock(shared->mutex);
    return shared->anonymous;
}

void LocalGameServices::ShowAchievementsUI() {
    auto context = SynchronizationContext::Current();
    Schedule([context](Shared& s) {
        const std::optional<bool> outcome = s.Answers();
        if (!outcome)
            return;
        std::optional<std::vector<AchievementView>> views;
        if (*outcome && s.Player()) {
            try {
                const auto progress = s.folder.LoadAchievements();
                views.emplace();
                for (const auto& definition : s.definitions.achievements) {
                    const auto found = progress.find(definition.id);
                    views->push_back({definition.id, definition.title, definition.description,
                                      found == progress.end() ? 0.0 : found->second});
                }
            } catch (const std::exception& e) {
                Log::Error(std::string("Game services: achievements could not be read: ") +
                           e.what());
                views.reset();
            }
        }
        std::shared_ptr<GameServicesScreens> screens = s.Screens();
        if (screens)
            Deliver(context, [screens, views = std::move(views)]() mutable {
                screens->ShowAchievements(std::move(views));
            });
    });
}

void LocalGameServices::ShowLeaderboardUI(std::optional<std::string> boardId) {
    auto context = SynchronizationContext::Current();
    Schedule([context, boardId = std::move(boardId)](Shared& s) mutable {
        const std::optional<bool> outcome = s.Answers();
        if (!outcome)
            return;
        const std::optional<std::string> player = s.Player();
        std::optional<std::vector<LeaderboardView>> views;
        if (*outcome && player) {
            try {
                const auto boards = s.folder.LoadLeaderboards();
                views.emplace();
                for (const auto& definition : s.definitions.leaderboards) {
                    LeaderboardView view{definition.id, definition.title, {}};
                    if (const auto found = boards.find(definition.id); found != boards.end())
                        for (const auto& entry : found->second)
                            view.rows.push_back({static_cast<int>(view.rows.size()) + 1,
                                                 entry.player, entry.score,
                                                 entry.player == *player});
                    views->push_back(std::move(view));
                }
            } catch (const std::exception& e) {
                Log::Error(std::string("Game services: leaderboards could not be read: ") +
                           e.what());
                views.reset();
            }
        }
        if (boardId && !s.definitions.FindLeaderboard(*boardId)) {
            s.Debug("no board " + *boardId + "; showing every board");
            boardId.reset();
        }
        std::shared_ptr<GameServicesScreens> screens = s.Screens();
        if (screens)
            Deliver(context, [screens, views = std::move(views), boardId]() mutable {
                screens->ShowLeaderboards(std::move(views), boardId);
            });
    });
}

void LocalGameServices::ReportProgress(std::optional<std::string> achievementId, double progress,
                                       Answer onReported) {
    auto context = SynchronizationContext::Current();
    Schedule([context, achievementId = std::move(achievementId), progress,
              answer = std::move(onReported)](Shared& s) mutable {
        const std::optional<bool> outcome = s.Answers();
        if (!outcome)
            return;
        bool reported = false;
        if (!*outcome) {
            s.Debug("progress refused: fail switch");
        } else if (!s.Player()) {
            s.Debug("progress refused: no player signed in");
        } else if (!achievementId || !s.definitions.FindAchievement(*achievementId)) {
            Log::Warning("Game services: no achievement " + achievementId.value_or("(none)"));
        } else {
            try {
                s.folder.RecordProgress(*achievementId, progress);
                reported = true;
            } catch (const std::exception& e) {
                Log::Error(std::string("Game services: progress could not be stored: ") + e.what());
            }
        }
        Reply(context, std::move(answer), reported);
    });
}

void LocalGameServices::ReportScore(int64_t score, std::optional<std::string> boardId,
                                    Answer onReported) {
    auto context = SynchronizationContext::Current();
    Schedule([context, score, boardId = std::move(boardId),
              answer = std::move(onReported)](Shared& s) mutable {
        const std::optional<bool> outcome = s.Answers();
        if (!outcome)
            return;
        const std::optional<std::string> player = s.Player();
        bool reported = false;
        if (!*outcome) {
            s.Debug("score refused: fail switch");
        } else if (!player) {
            s.Debug("score refused: no player signed in");
        } else if (!boardId || !s.definitions.FindLeaderboard(*boardId)) {
            Log::Warning("Game services: no leaderboard " + boardId.value_or("(none)"));
        } else {
            try {
                s.folder.RecordScore(*boardId, *player, score);
                reported = true;
            } catch (const std::exception& e) {
                Log::Error(std::string("Game services: the score could not be stored: ") +
                           e.what());
            }
        }
        Reply(context, std::move(answer), reported);
    });
}

namespace {

// The status a saved-game request gets before it touches the folder; Success to go on, none
// when it is never answered.
std::optional<SavedGameRequestStatus> SlotRequestStatus(const Shared& s,
                                                        const SavedGameMetadata* metadata,
                                                        bool needsOpenHandle) {
    const std::optional<bool> outcome = s.Answers();
    if (!outcome)
        return std::nullopt;
    if (!*outcome)
        return SavedGameRequestStatus::InternalError;
    if (!s.Player())
        return SavedGameRequestStatus::AuthenticationError;
    if (needsOpenHandle && (!metadata || !metadata->IsOpen() ||
                            !GameServicesFolder::IsValidSlotName(metadata->Filename())))
        return SavedGameRequestStatus::BadInputError;
    return SavedGameRequestStatus::Success;
}

}  // namespace

void LocalGameServices::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                            ConflictResolutionStrategy,
                                                            OpenAnswer onOpened) {
    Schedule([filename, answer = std::move(onOpened)](Shared& s) {
        std::optional<SavedGameRequestStatus> status = SlotRequestStatus(s, nullptr, false);
        if (!status)
            return;
        if (*status == SavedGameRequestStatus::Success &&
            !GameServicesFolder::IsValidSlotName(filename))
            status = SavedGameRequestStatus::BadInputError;
        s.Debug("open " + filename + ": " + ToString(*status));
        if (answer)
            answer(*status, *status == SavedGameRequestStatus::Success
                                ? std::make_shared<SavedGameMetadata>(filename, true)
                                : nullptr);
    });
}

void LocalGameServices::CommitUpdate(std::shared_ptr<SavedGameMetadata> metadata,
                                     SavedGameMetadataUpdate, std::vector<uint8_t> content,
                                     OpenAnswer onCommitted) {
    Schedule([metadata = std::move(metadata), content = std::move(content),
              answer = std::move(onCommitted)](Shared& s) {
        std::optional<SavedGameRequestStatus> status = SlotRequestStatus(s, metadata.get(), true);
        if (!status)
            return;
        std::shared_ptr<SavedGameMetadata> committed;
        if (*status == SavedGameRequestStatus::Success) {
            try {
                s.folder.WriteSlot(metadata->Filename(), content);
                metadata->Close();
                committed = std::make_shared<SavedGameMetadata>(metadata->Filename(), false);
            } catch (const std::invalid_argument& e) {
                Log::Warning(std::string("Game services: commit refused: ") + e.what());
                status = SavedGameRequestStatus::BadInputError;
            } catch (const std::exception& e) {
                Log::Error(std::string("Game services: the slot could not be written: ") +
                           e.what());
                status = SavedGameRequestStatus::InternalError;
            }
        }
        s.Debug("commit " + (metadata ? metadata->Filename() : std::string("(none)")) + ", " +
                std::to_string(content.size()) + " bytes: " + ToString(*status));
        if (answer)
            answer(*status, committed);
    });
}

void LocalGameServices::ReadBinaryData(std::shared_ptr<SavedGameMetadata> metadata,
                                       ReadAnswer onRead) {
    Schedule([metadata = std::move(metadata), answer = std::move(onRead)](Shared& s) {
        std::optional<SavedGameRequestStatus> status = SlotRequestStatus(s, metadata.get(), true);
        if (!status)
            return;
        std::vector<uint8_t> bytes;
        if (*status == SavedGameRequestStatus::Success) {
            try {
                bytes = s.folder.ReadSlot(metadata->Filename()).value_or(std::vector<uint8_t>{});
            } catch (const std::exception& e) {
                Log::Error(std::string("Game services: the slot could not be read: ") + e.what());
                status = SavedGameRequestStatus::InternalError;
            }
        }
        s.Debug("read " + (metadata ? metadata->Filename() : std::string("(none)")) + ": " +
                ToString(*status));
        if (answer)
            answer(*status, std::move(bytes));
    });
}

}  // namespace tollavex
