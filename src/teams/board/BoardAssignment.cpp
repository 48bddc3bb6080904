#include "teams/board/BoardAssignment.h"

#include "teams/formations/FormationCatalog.h"

namespace tollavex {

namespace {

// Spacing of the holders that the default formation has no position for.
constexpr float WAITING_ROW_SPACING = 1.0f;
constexpr float WAITING_ROW_BELOW_PITCH = 1.5f;

float SquaredDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

int BoardAssignment::NearestFreeHolder(const std::vector<Vector2>& homes,
                                       const std::vector<bool>& taken, Vector2 point) {
    int nearest = -1;
    float nearestDistance = 0;
    for (size_t i = 0; i < homes.size(); ++i) {
        if (i < taken.size() && taken[i])
            continue;
        const float distance = SquaredDistance(homes[i], point);
        // Strictly nearer only: on a tie the earlier holder keeps the place.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<int> BoardAssignment::Assign(const std::vector<Vector2>& homes,
                                         const std::vector<Vector2>& positions) {
    std::vector<bool> taken(homes.size(), false);
    std::vector<int> holders;
    holders.reserve(positions.size());
    for (Vector2 position : positions) {
        const int holder = NearestFreeHolder(homes, taken, position);
        if (holder >= 0)
            taken[static_cast<size_t>(holder)] = true;
        holders.push_back(holder);
    }
    return holders;
}

std::vector<Vector2> BoardAssignment::HolderHomes(const FormationCatalog& catalog,
                                                  size_t holderCount) {
    const FormationData* formation = catalog.Find(catalog.defaultTacticId);
    if (!formation && !catalog.formations.empty())
        formation = &catalog.formations.front();
    std::vector<Vector2> homes;
    homes.reserve(holderCount);
    if (formation)
        for (const FormationSlotData& slot : formation->slots)
            if (homes.size() < holderCount)
                homes.push_back({slot.x, slot.y});
    const size_t waiting = holderCount - homes.size();
    const float rowY = -catalog.pitchHeight / 2 - WAITING_ROW_BELOW_PITCH;
    for (size_t i = 0; i < waiting; ++i) {
        const float x =
            (static_cast<float>(i) - static_cast<float>(waiting - 1) / 2) * WAITING_ROW_SPACING;
        homes.push_back({x, rowY});
    }
    return homes;
}

}  // namespace tollavex
