#include "cards/cache/Cache.h"

#include <algorithm>
#include <utility>

namespace tollavex {

void Cache::Add(const std::string& id, Object value) {
    Add(Item(id, std::move(value)));
}

void Cache::Add(Item item) {
    Remove(item.Element1());
    items.push_back(std::move(item));
    while (!items.empty() && items.size() > static_cast<size_t>(std::max<int32_t>(count, 0)))
        items.erase(items.begin());
}

Cache::Object Cache::Get(const std::string& id) const {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const Item& item) { return item.Element1() == id; });
    return found == items.end() ? nullptr : found->Element2();
}

void Cache::Remove(const std::string& id) {
    const auto found = std::find_if(items.rbegin(), items.rend(),
                                    [&](const Item& item) { return item.Element1() == id; });
    if (found != items.rend())
        items.erase(std::next(found).base());
}

void Cache::Remove(const Item& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end())
        items.erase(found);
}

void Cache::OnSingletonReady(bool /*isActiveSingleton*/) {
    // Nothing to start: the cache fills as it is used.
}

}  // namespace tollavex
