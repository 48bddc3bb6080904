#include "platform/render/SortingLayer.h"

#include <array>
#include <mutex>

namespace tollavex {

namespace {

struct SortingTable {
    std::mutex mutex;
    std::vector<std::string> names{SortingLayer::DEFAULT_NAME};  // index = id = drawing position
};

SortingTable& Sorting() {
    static SortingTable table;
    return table;
}

struct LayerTable {
    std::mutex mutex;
    std::array<std::string, LayerMask::LAYER_COUNT> names{"Default"};
};

LayerTable& Layers() {
    static LayerTable table;
    return table;
}

}  // namespace

int SortingLayer::Register(std::string_view name) {
    auto& t = Sorting();
    std::lock_guard lock(t.mutex);
    for (size_t i = 0; i < t.names.size(); ++i)
        if (t.names[i] == name)
            return static_cast<int>(i);
    t.names.emplace_back(name);
    return static_cast<int>(t.names.size() - 1);
}

int SortingLayer::NameToID(std::string_view name) {
    auto& t = Sorting();
    std::lock_guard lock(t.mutex);
    for (size_t i = 0; i < t.names.size(); ++i)
        if (t.names[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    auto& t = Sorting();
    std::lock_guard lock(t.mutex);
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : std::string();
}

bool SortingLayer::IsValid(int id) {
    auto& t = Sorting();
    std::lock_guard lock(t.mutex);
    return id >= 0 && id < static_cast<int>(t.names.size());
}

int SortingLayer::GetLayerValueFromID(int id) {
    return IsValid(id) ? id : DEFAULT_ID;
}

std::vector<std::string> SortingLayer::GetLayerNames() {
    auto& t = Sorting();
    std::lock_guard lock(t.mutex);
    return t.names;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= LAYER_COUNT)
        return false;
    auto& t = Layers();
    std::lock_guard lock(t.mutex);
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (i != layer && !name.empty() && t.names[i] == name)
            return false;
    t.names[layer] = std::string(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty())
        return -1;
    auto& t = Layers();
    std::lock_guard lock(t.mutex);
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (t.names[i] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT)
        return {};
    auto& t = Layers();
    std::lock_guard lock(t.mutex);
    return t.names[layer];
}

unsigned LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

}  // namespace tollavex
