#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/KELChemestryStyle.h"
#include "core/records/VornVersion.h"

namespace tollavex {

class DataController;

// One edition's entry of the chemistry-style file, as written there.
struct ChemistryStyleEdition {
    VornVersion vornVersion = VornVersion::VORN_22;
    // The balanced style a new card starts with; 0 when the file names none.
    int64_t defaultChemestryStyleId = 0;
};

// The shipped chemistry styles of every edition, with their icons drawn at load.
//
// The file is {"editions": [{"edition": 22, "defaultChemestryStyleId": id,
//   "styles": [{"id": id, "name": text, "icon": glyph, "color": "#RRGGBB"}, ...]}, ...]}.
// Styles keep the file's order; ids are kept as written, even when one repeats, so the
// catalogue check can name the repeat.
struct ChemistryStyleCatalog {
    static constexpr const char* CHEMISTRY_STYLES_FILE = "cards/chemistry_styles.json";

    KELChemestryStyles kelChemestryStyles;
    // In file order.
    std::vector<ChemistryStyleEdition> editions;
    // One line per entry or file that could not be read; what could be read is still there.
    std::vector<std::string> errors;

    // The default of the first edition: the style the card editor selects when it opens.
    int64_t DefaultChemestryStyleId() const;
    std::optional<int64_t> DefaultChemestryStyleId(VornVersion edition) const;

    // Reads the file below `assetsFolder`; errors are logged and listed, never thrown.
    static ChemistryStyleCatalog Load(const std::string& assetsFolder);
    // From AppPaths::ShippedAssetsPath().
    static ChemistryStyleCatalog LoadShipped();
    // The text of a chemistry-style file; `source` names it in the error lines.
    static ChemistryStyleCatalog Parse(std::string_view text, const std::string& source);

    // Hands the styles to the controller (shared icons, no pixels copied).
    void SetOn(DataController& controller) const;
};

}  // namespace tollavex
