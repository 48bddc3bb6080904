#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/CustomizedCard.h"
#include "platform/engine/Math.h"

namespace tollavex {

struct CustomizedTeam;
struct FormationCatalog;
class TacticsManager;

// How strong a team looks: its rating and its chemistry, worked out from the cards on the
// board and never stored. The team editor shows them live, the teams list under each team's
// name, and the team picture in its band.
//
// Rating: the mean of the overall ratings that are whole numbers, over the filled places,
// rounded half up. Chemistry, 0 to 100: 60 points for position fit and 40 for nation links.
// A card fits its place fully when its position is the place's role (the left and right forms
// of a centre role count as that role: a CB fits LCB), half when both are on the same line of
// the team, else not at all; the 60 points scale with the fit summed over the eleven places.
// Every place is linked to its two nearest places on the board (each link counted once); the
// 40 points scale with the share of links whose two cards show the same flag.
struct TeamStrength {
    static constexpr int TEAM_SIZE = 11;

    // None while no filled place has a numeric overall.
    std::optional<int> rating;
    int chemistry = 0;
    int filled = 0;

    // "Rating 84", or "Rating –" without a rating.
    std::string RatingText() const;
    std::string ChemistryText() const;
    // "9/11".
    std::string FilledText() const;
    bool IsFull() const { return filled >= TEAM_SIZE; }

    bool operator==(const TeamStrength&) const = default;
};

enum class PositionLine { GOALKEEPER, DEFENCE, MIDFIELD, ATTACK };

// One place of a formation and the card on it (none when empty).
struct StrengthPlace {
    std::optional<CustomizedCard> card;
    std::string role;  // the slot's role, "LCB"
    Vector2 position;  // on the board
};

class TeamStrengthUtils {
  public:
    TeamStrengthUtils() = delete;

    static TeamStrength Measure(const std::vector<StrengthPlace>& places);

    // What the board of a scene shows now: the current formation's slots and their holders.
    static TeamStrength Measure(const TacticsManager& board);
    // A saved team as the team editor would lay it out from `catalog`, its cards looked up
    // in the collection (a card that is gone leaves its place empty).
    static TeamStrength Measure(const CustomizedTeam& team, const FormationCatalog& catalog);

    // The overall as a whole number (digits, blanks around them allowed); none for any other
    // text, a sign included.
    static std::optional<int> ParseOverall(const std::optional<std::string>& overall);
    // The line of a position or role ("rcb" and "RCB" alike); none for one the table lacks.
    static std::optional<PositionLine> LineOf(std::string_view position);
    // 1, 0.5 or 0, as above. A card's position is its first one ("CB, CDM" counts as CB).
    static double PositionFit(std::string_view cardPosition, std::string_view role);
    // Each place with its two nearest places (the earlier on equal distances), as index pairs
    // (lower first) counted once, in the order they were found.
    static std::vector<std::pair<int, int>> NationLinks(const std::vector<Vector2>& positions);
};

}  // namespace tollavex
