#include "platform/render/Revision.h"

#include <atomic>

namespace tollavex {

uint64_t NextRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace tollavex
