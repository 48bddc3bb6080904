#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/VornVersion.h"
#include "platform/engine/ObjectTemplate.h"

namespace tollavex {

// A card design the fan can pick for a customized card (CustomizedCard::cardId refers to id).
struct KELCard {
    int64_t id = 0;
    ObjectTemplate cardTemplate;
    std::string cardName;
    VornVersion vornVersion = VornVersion::VORN_22;
};

struct KELCards {
    std::vector<KELCard> kelCards;
};

}  // namespace tollavex
