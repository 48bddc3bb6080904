#include "teams/rating/TeamStrength.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "cards/renderer/CustomizedCardUtils.h"
#include "core/records/CustomizedTeam.h"
#include "platform/engine/SceneObject.h"
#include "teams/board/BoardAssignment.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/formations/Slot.h"
#include "teams/formations/Tactic.h"

namespace tollavex {

namespace {

constexpr int64_t POSITION_POINTS = 60;
constexpr int64_t NATION_POINTS = 40;
constexpr int LINKS_PER_PLACE = 2;

struct PositionEntry {
    std::string_view position;
    PositionLine line;
    // The centre role a left or right form stands for; the position itself otherwise.
    std::string_view role;
};

// Every position a card or a slot may name, with its line of the team.
constexpr std::array<PositionEntry, 27> POSITIONS = {{
    {"GK", PositionLine::GOALKEEPER, "GK"}, {"CB", PositionLine::DEFENCE, "CB"},
    {"LCB", PositionLine::DEFENCE, "CB"},   {"RCB", PositionLine::DEFENCE, "CB"},
    {"LB", PositionLine::DEFENCE, "LB"},    {"RB", PositionLine::DEFENCE, "RB"},
    {"LWB", PositionLine::DEFENCE, "LWB"},  {"RWB", PositionLine::DEFENCE, "RWB"},
    {"CDM", PositionLine::MIDFIELD, "CDM"}, {"LDM", PositionLine::MIDFIELD, "CDM"},
    {"RDM", PositionLine::MIDFIELD, "CDM"}, {"CM", PositionLine::MIDFIELD, "CM"},
    {"LCM", PositionLine::MIDFIELD, "CM"},  {"RCM", PositionLine::MIDFIELD, "CM"},
    {"CAM", PositionLine::MIDFIELD, "CAM"}, {"LAM", PositionLine::MIDFIELD, "CAM"},
    {"RAM", PositionLine::MIDFIELD, "CAM"}, {"LM", PositionLine::MIDFIELD, "LM"},
    {"RM", PositionLine::MIDFIELD, "RM"},   {"ST", PositionLine::ATTACK, "ST"},
    {"LST", PositionLine::ATTACK, "ST"},    {"RST", PositionLine::ATTACK, "ST"},
    {"CF", PositionLine::ATTACK, "CF"},     {"LF", PositionLine::ATTACK, "CF"},
    {"RF", PositionLine::ATTACK, "CF"},     {"LW", PositionLine::ATTACK, "LW"},
    {"RW", PositionLine::ATTACK, "RW"},
}};

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The first of a list of positions, trimmed and upper-cased.
std::string FirstPosition(std::string_view position) {
    return Upper(Trim(position.substr(0, position.find(','))));
}

const PositionEntry* Find(std::string_view position) {
    const std::string wanted = FirstPosition(position);
    for (const PositionEntry& entry : POSITIONS)
        if (entry.position == wanted)
            return &entry;
    return nullptr;
}

std::string FlagOf(const StrengthPlace& place) {
    return place.card && place.card->flagSpriteName ? Upper(Trim(*place.card->flagSpriteName))
                                                    : std::string();
}

// Half up, for a non-negative fraction.
int RoundHalfUp(int64_t numerator, int64_t denominator) {
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

std::string TeamStrength::RatingText() const {
    return rating ? "Rating " + std::to_string(*rating) : "Rating \xE2\x80\x93";
}

std::string TeamStrength::ChemistryText() const {
    return "Chemistry " + std::to_string(chemistry);
}

std::string TeamStrength::FilledText() const {
    return std::to_string(filled) + "/" + std::to_string(TEAM_SIZE);
}

std::optional<int> TeamStrengthUtils::ParseOverall(const std::optional<std::string>& overall) {
    if (!overall)
        return std::nullopt;
    // Digits only (a whole number has no sign), blanks around them allowed.
    const std::string_view text = Trim(*overall);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        value > static_cast<unsigned>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<PositionLine> TeamStrengthUtils::LineOf(std::string_view position) {
    const PositionEntry* entry = Find(position);
    return entry ? std::optional(entry->line) : std::nullopt;
}

double TeamStrengthUtils::PositionFit(std::string_view cardPosition, std::string_view role) {
    const std::string card = FirstPosition(cardPosition);
    if (card.empty())
        return 0;
    if (card == FirstPosition(role))
        return 1;
    const PositionEntry* cardEntry = Find(card);
    const PositionEntry* roleEntry = Find(role);
    if (!cardEntry || !roleEntry)
        return 0;
    if (cardEntry->role == roleEntry->role)
        return 1;
    return cardEntry->line == roleEntry->line ? 0.5 : 0;
}

std::vector<std::pair<int, int>> TeamStrengthUtils::NationLinks(
    const std::vector<Vector2>& positions) {
    std::vector<std::pair<int, int>> links;
    const int count = static_cast<int>(positions.size());
    for (int i = 0; i < count; ++i) {
        std::vector<int> others;
        for (int j = 0; j < count; ++j)
            if (j != i)
                others.push_back(j);
        auto distance = [&](int j) {
            const Vector2 d = positions[static_cast<size_t>(j)] - positions[static_cast<size_t>(i)];
            return d.x * d.x + d.y * d.y;
        };
        std::stable_sort(others.begin(), others.end(),
                         [&](int a, int b) { return distance(a) < distance(b); });
        for (int k = 0; k < std::min<int>(LINKS_PER_PLACE, static_cast<int>(others.size())); ++k) {
            const std::pair<int, int> link{std::min(i, others[k]), std::max(i, others[k])};
            if (std::find(links.begin(), links.end(), link) == links.end())
                links.push_back(link);
        }
    }
    return links;
}

TeamStrength TeamStrengthUtils::Measure(const std::vector<StrengthPlace>& places) {
    TeamStrength strength;
    int64_t ratingSum = 0;
    int rated = 0;
    int64_t fitHalves = 0;  // fit counted in halves, so the sums stay whole
    for (const StrengthPlace& place : places) {
        if (!place.card)
            continue;
        strength.filled += 1;
        if (std::optional<int> overall = ParseOverall(place.card->overall)) {
            ratingSum += *overall;
            rated += 1;
        }
        fitHalves +=
            static_cast<int64_t>(2 * PositionFit(place.card->position.value_or(""), place.role));
    }
    if (rated > 0) {
        // Half up also for negative means: floor(mean + 1/2).
        const int64_t twice = 2 * ratingSum + rated;
        const int64_t denominator = 2 * static_cast<int64_t>(rated);
        strength.rating = static_cast<int>(
            twice >= 0 ? twice / denominator : -((-twice + denominator - 1) / denominator));
    }

    std::vector<Vector2> positions;
    for (const StrengthPlace& place : places)
        positions.push_back(place.position);
    const std::vector<std::pair<int, int>> links = NationLinks(positions);
    int64_t sameFlag = 0;
    for (const auto& [a, b] : links) {
        const std::string first = FlagOf(places[static_cast<size_t>(a)]);
        if (!first.empty() && first == FlagOf(places[static_cast<size_t>(b)]))
            sameFlag += 1;
    }
    // 60·fit/11 + 40·same/links over one denominator.
    const int64_t linkCount = std::max<int64_t>(1, static_cast<int64_t>(links.size()));
    const int64_t denominator = 2 * TeamStrength::TEAM_SIZE * linkCount;
    const int64_t numerator = POSITION_POINTS * fitHalves * linkCount +
                              NATION_POINTS * sameFlag * 2 * TeamStrength::TEAM_SIZE;
    strength.chemistry = std::min(100, RoundHalfUp(numerator, denominator));
    return strength;
}

TeamStrength TeamStrengthUtils::Measure(const TacticsManager& board) {
    std::vector<StrengthPlace> places;
    if (Tactic* tactic = board.CurrentTactic()) {
        for (const WeakRef<Slot>& weakSlot : tactic->Slots()) {
            Slot* slot = weakSlot.Get();
            if (!slot)
                continue;
            TacticCard* holder = slot->GetTacticCard().Get();
            places.push_back({holder ? holder->GetCustomizedCard() : std::nullopt,
                              slot->GetSceneObject().name,
                              board.BoardPosition(slot->GetTransform())});
        }
    }
    return Measure(places);
}

TeamStrength TeamStrengthUtils::Measure(const CustomizedTeam& team,
                                        const FormationCatalog& catalog) {
    // The editor shows the first formation for an id it does not know.
    const FormationData* formation = catalog.Find(team.tacticId);
    if (!formation && !catalog.formations.empty())
        formation = &catalog.formations.front();
    if (!formation)
        return {};
    std::vector<Vector2> positions;
    for (const FormationSlotData& slot : formation->slots)
        positions.push_back({slot.x, slot.y});
    const std::vector<int> holders = BoardAssignment::Assign(
        BoardAssignment::HolderHomes(catalog, CustomizedTeam::kCardSlotCount), positions);
    std::vector<StrengthPlace> places;
    for (size_t i = 0; i < formation->slots.size(); ++i) {
        std::optional<CustomizedCard> card;
        const int64_t id =
            holders[i] >= 0 ? team.GetCustomizedCardId(static_cast<size_t>(holders[i])) : 0;
        if (id != 0)
            card = CustomizedCardUtils::GetCustomizedCard(id);
        places.push_back({std::move(card), formation->slots[i].role, positions[i]});
    }
    return Measure(places);
}

}  // namespace tollavex
