#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/VornVersion.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Task.h"

namespace tollavex {

// A card design the fan can pick for a customized card (CustomizedCard::cardId refers to id).
struct KELCard {
    // What every card of a design shares (its painted art), painted in the background unless
    // it is already there; completes on the main thread with a handle that keeps it while held.
    using ArtAhead = std::function<Task<std::shared_ptr<const void>>()>;

    int64_t id = 0;
    ObjectTemplate cardTemplate;
    // Empty for a design built without shared art.
    ArtAhead paintArtAhead;
    std::string cardName;
    VornVersion vornVersion = VornVersion::VORN_22;
};

struct KELCards {
    std::vector<KELCard> kelCards;
};

}  // namespace tollavex
