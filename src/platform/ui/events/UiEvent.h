#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tollavex {

// A list of listeners that a widget calls when something happens to it. A listener may add
// or remove listeners (itself included) while it is being called: one removed during a call is
// not called after that, one added is called from the next time on.
template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // The id removes the listener again.
    ListenerId AddListener(Listener listener) {
        entries.push_back({nextId, std::move(listener)});
        return nextId++;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries.clear(); }
    bool HasListeners() const { return !entries.empty(); }

    void Invoke(Args... args) {
        // Ids only: the list may change under the call.
        std::vector<ListenerId> ids;
        ids.reserve(entries.size());
        for (const Entry& e : entries)
            ids.push_back(e.id);
        for (ListenerId id : ids) {
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == entries.end())
                continue;
            Listener listener = it->listener;  // the listener may remove itself while it runs
            listener(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> entries;
    ListenerId nextId = 1;
};

}  // namespace tollavex
