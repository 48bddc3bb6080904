/*
 * Puts a design's newest art at the front, first removing its older entry so that a repeat takes
 * no second place.
 */
#include "cards/designs/RecentArt.h"

#include <algorithm>

namespace tollavex {

void RecentArt::Keep(const void* design, std::shared_ptr<const void> art) {
    if (!art || capacity == 0)
        return;
    std::erase_if(kept, [design](const Entry& entry) { return entry.design == design; });
    kept.push_front({design, std::move(art)});
    if (kept.size() > capacity)
        kept.pop_back();
}

}  // namespace tollavex
