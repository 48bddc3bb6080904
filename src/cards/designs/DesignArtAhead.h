#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/records/KELCard.h"
#include "platform/engine/Task.h"

namespace tollavex {

// Paints in the background the art of the designs a run of cards needs, a design ahead of the
// cards, and keeps it while the run is at that design or the one before: the draft game builds
// its dealt cards in this order, so no frame of the deal paints art.
class DesignArtAhead {
  public:
    DesignArtAhead() = default;
    DesignArtAhead(const KELCards& designs, std::vector<int64_t> designOfEachCard);

    // Whether card `k` can be built without painting; starts painting its design's art and
    // the next design's when they are not on their way. A design without shared art, or not
    // among the designs, is always ready.
    bool IsReady(size_t k);

  private:
    void Start(int64_t design);
    // Lets go of the art of designs the run has left behind.
    void Release(size_t k);

    std::vector<int64_t> designOfEachCard;
    std::map<int64_t, KELCard::ArtAhead> painters;
    std::map<int64_t, Task<std::shared_ptr<const void>>> painting;
    std::map<int64_t, std::shared_ptr<const void>> kept;
};

}  // namespace tollavex
