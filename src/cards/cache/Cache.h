#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton/SingletonEntry.h"
#include "core/utils/Pair.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

// A small in-memory cache of objects by id, oldest first; past `count` entries the oldest
// goes. Registered as a singleton; main thread only.
class Cache : public Component, public SingletonEntry::Listener {
  public:
    static constexpr int32_t DEFAULT_COUNT = 20;

    // Any shared object; none is an empty pointer.
    using Object = std::shared_ptr<void>;
    using Item = Pair<std::string, Object>;

    // Set in the scene.
    int32_t count = DEFAULT_COUNT;
    WeakRef<SingletonEntry> singletonEntry;

    // Replaces the latest entry of `id` and puts the new one last.
    void Add(const std::string& id, Object value);
    void Add(Item item);
    // The value of the first entry of `id`, or none.
    Object Get(const std::string& id) const;
    // Removes the latest entry of `id`.
    void Remove(const std::string& id);
    // Removes that very entry: the same id holding the same object.
    void Remove(const Item& item);

    const std::vector<Item>& Items() const { return items; }

    void OnSingletonReady(bool isActiveSingleton) override;

  private:
    std::vector<Item> items;
};

}  // namespace tollavex
