/*
 * Moves a design's art through three maps: painters holds the functions that can paint it,
 * painting the tasks under way, kept the finished art. IsReady drives this for a run of cards
 * whose k rises: it starts this design and the next different one, drops older art, then collects
 * a finished task.
 */
#include "cards/designs/DesignArtAhead.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace tollavex {

DesignArtAhead::DesignArtAhead(const KELCards& designs, std::vector<int64_t> designOfEachCard)
    : designOfEachCard(std::move(designOfEachCard)) {
    for (const KELCard& design : designs.kelCards)
        if (design.paintArtAhead)
            painters[design.id] = design.paintArtAhead;
}

bool DesignArtAhead::IsReady(size_t k) {
    if (k >= designOfEachCard.size())
        return true;
    const int64_t design = designOfEachCard[k];
    Start(design);
    // Skips the cards of the same design: for designs 5, 5, 8 and k = 0 this starts 8.
    for (size_t next = k + 1; next < designOfEachCard.size(); ++next)
        if (designOfEachCard[next] != design) {
            Start(designOfEachCard[next]);
            break;
        }
    Release(k);
    if (kept.contains(design) || !painting.contains(design))
        return true;
    const Task<std::shared_ptr<const void>>& task = painting.at(design);
    if (!task.IsCompleted())
        return false;
    try {
        kept[design] = task.Result();
    } catch (const std::exception& error) {
        // Building the card paints it then.
        Log::Error(std::string("Could not paint a design's art ahead: ") + error.what());
    }
    // Erased after a failure too, so the card is not held up by it.
    painting.erase(design);
    return true;
}

void DesignArtAhead::Start(int64_t design) {
    const auto painter = painters.find(design);
    if (painter == painters.end() || kept.contains(design) || painting.contains(design))
        return;
    painting.emplace(design, painter->second());
}

void DesignArtAhead::Release(size_t k) {
    const int64_t current = designOfEachCard[k];
    const int64_t previous = k > 0 ? designOfEachCard[k - 1] : current;
    std::erase_if(
        kept, [&](const auto& entry) { return entry.first != current && entry.first != previous; });
}

}  // namespace tollavex
