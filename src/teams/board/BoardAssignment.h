#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace tollavex {

struct FormationCatalog;

// Which card holder stands on which position of a formation. The tactics manager places the
// board's holders with it, and the teams list works out from a saved team alone which card
// stands where, so both agree without a board in a scene.
//
// Holders keep a home: where they stood before any formation was shown. Each position of a
// formation, in order, takes the free holder whose home is nearest (x and y only; the earlier
// holder on equal distances), so a formation always gets the same holders on the same places
// whatever was shown before.
class BoardAssignment {
  public:
    BoardAssignment() = delete;

    static constexpr size_t HOLDER_COUNT = 11;

    // The index of the holder nearest to `point` among those not `taken`; -1 when all are.
    static int NearestFreeHolder(const std::vector<Vector2>& homes, const std::vector<bool>& taken,
                                 Vector2 point);
    // For each position in order, the holder that takes it, or -1 once every holder has one.
    static std::vector<int> Assign(const std::vector<Vector2>& homes,
                                   const std::vector<Vector2>& positions);

    // The holders' homes on a board laid out from `catalog`: the positions of the default
    // formation (the first one when the default is missing), in order. Holders beyond its
    // positions wait in a row under the pitch.
    static std::vector<Vector2> HolderHomes(const FormationCatalog& catalog,
                                            size_t holderCount = HOLDER_COUNT);
};

}  // namespace tollavex
