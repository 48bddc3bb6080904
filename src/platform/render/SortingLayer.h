#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// The app's table of sorting layers, drawn in table order: "Default" (id 0) first, then the
// named layers registered at start, each above the ones before. Static like the app's other
// settings; registration is thread safe.
class SortingLayer {
  public:
    static constexpr int DEFAULT_ID = 0;
    static constexpr const char* DEFAULT_NAME = "Default";

    // Adds a layer on top and returns its id; a name already in the table keeps its id.
    static int Register(std::string_view name);
    // -1 for a name that is not in the table.
    static int NameToID(std::string_view name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // Position in drawing order; unknown ids draw with "Default".
    static int GetLayerValueFromID(int id);
    // Names in drawing order.
    static std::vector<std::string> GetLayerNames();
};

// Names of the 32 object layers that cameras filter by (a bit per layer in a culling mask).
// Layer 0 is "Default"; the others are named at start.
class LayerMask {
  public:
    static constexpr int LAYER_COUNT = 32;

    // False for a layer outside 0..31 or a name that another layer already has.
    static bool SetLayerName(int layer, std::string_view name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace tollavex
