/*
 * Gives each permission state a fixed text for display or logs, with "unknown" for values outside
 * the enumeration.
 */
#include "platform/media/MediaPermission.h"

namespace tollavex {

const char* ToString(MediaPermission permission) {
    switch (permission) {
        case MediaPermission::Denied:
            return "denied";
        case MediaPermission::ShouldAsk:
            return "should ask";
        case MediaPermission::Granted:
            return "granted";
    }
    return "unknown";
}

}  // namespace tollavex
