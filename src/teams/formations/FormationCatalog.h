#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// One position of a formation as the formation file gives it.
struct FormationSlotData {
    int64_t id = 0;
    std::string role;  // "GK", "LB", ...: names the slot's scene object
    float x = 0;       // world units on the pitch, origin at its centre, y up
    float y = 0;
};

struct FormationData {
    int64_t id = 0;
    std::string label;  // "4-4-2": the name of the formation's scene object
    std::vector<FormationSlotData> slots;
};

// The shipped formations of the team board.
//
// The file is {"pitch": {"width": w, "height": h}, "defaultTacticId": id,
//   "formations": [{"id": id, "label": text, "slots": [{"id": id, "role": text, "x": x,
//   "y": y}, ...]}, ...]}. Ids are kept as written, even when one repeats, and formations keep
// whatever number of slots they have, so the catalogue check can name the fault.
struct FormationCatalog {
    static constexpr const char* FORMATIONS_FILE = "formations/formations.json";

    float pitchWidth = 0;
    float pitchHeight = 0;
    int64_t defaultTacticId = 0;
    std::vector<FormationData> formations;
    // One line per entry or file that could not be read; what could be read is still there.
    std::vector<std::string> errors;

    const FormationData* Find(int64_t id) const;

    // Reads the file below `assetsFolder`; errors are logged and listed, never thrown.
    static FormationCatalog Load(const std::string& assetsFolder);
    // From AppPaths::ShippedAssetsPath().
    static FormationCatalog LoadShipped();
    // The text of a formations file; `source` names it in the error lines.
    static FormationCatalog Parse(std::string_view text, const std::string& source);
};

}  // namespace tollavex
