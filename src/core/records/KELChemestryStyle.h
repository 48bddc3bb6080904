#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/VornVersion.h"

namespace tollavex {

class Sprite;

// A chemistry style a customized card can show (CustomizedCard::chemestryStyleId refers to id).
struct KELChemestryStyle {
    int64_t id = 0;
    std::shared_ptr<const Sprite> chemestryStyleSprite;
    std::string chemestryStyleName;
    VornVersion vornVersion = VornVersion::VORN_22;
};

struct KELChemestryStyles {
    std::vector<KELChemestryStyle> kelChemestryStyles;
};

}  // namespace tollavex
