#pragma once

#include <cstddef>
#include <deque>
#include <memory>

namespace tollavex {

// Keeps the artwork of the last few designs painted alive after their last card is gone, so
// that cards made one after another (the draft's off-screen editors, each gone before the next
// comes) do not paint the same design again. The card templates of one catalogue share one.
class RecentArt {
  public:
    // A design's art (faces and masks of both layouts) is about 12 MB.
    static constexpr size_t DEFAULT_CAPACITY = 4;

    explicit RecentArt(size_t capacity = DEFAULT_CAPACITY) : capacity(capacity) {}

    // The art of `design` (whatever names one design for the caller) becomes the most recent,
    // in place of what was kept for it; the least recent beyond the capacity is let go.
    void Keep(const void* design, std::shared_ptr<const void> art);
    size_t GetCount() const { return kept.size(); }

  private:
    struct Entry {
        const void* design;
        std::shared_ptr<const void> art;
    };
    size_t capacity;
    std::deque<Entry> kept;  // most recent first
};

}  // namespace tollavex
