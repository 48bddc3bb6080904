#include "draft/game/CaptainPlacement.h"

#include "teams/rating/TeamStrength.h"

namespace tollavex {

std::optional<size_t> CaptainPlacement::BestPlace(std::string_view position,
                                                  const std::vector<std::string>& roles,
                                                  const std::vector<bool>& taken) {
    std::optional<size_t> best;
    double bestFit = -1;
    for (size_t i = 0; i < roles.size(); ++i) {
        if (i < taken.size() && taken[i])
            continue;
        const double fit = TeamStrengthUtils::PositionFit(position, roles[i]);
        if (fit > bestFit) {
            best = i;
            bestFit = fit;
        }
    }
    return best;
}

}  // namespace tollavex
