#include "platform/services/gameservices/SavedGameClient.h"

namespace tollavex {

const char* ToString(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "success";
        case SavedGameRequestStatus::TimeoutError:
            return "time-out";
        case SavedGameRequestStatus::AuthenticationError:
            return "not signed in";
        case SavedGameRequestStatus::BadInputError:
            return "bad input";
        case SavedGameRequestStatus::InternalError:
            return "internal error";
    }
    return "unknown";
}

}  // namespace tollavex
