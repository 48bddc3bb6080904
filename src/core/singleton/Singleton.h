#pragma once

#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

// The type name without namespaces and template arguments: "tollavex::Box<int>" → "Box".
std::string StripTypeName(std::string_view demangledName);
// The bare name of a type as StripTypeName gives it, e.g. "DataController".
std::string BareTypeName(const std::type_info& type);

// Get<T> of a key whose object is not a T.
class SingletonTypeError : public std::bad_cast {
  public:
    SingletonTypeError(const std::string& key, const std::type_info& wanted,
                       const std::type_info& stored);
    const char* what() const noexcept override { return message.c_str(); }

  private:
    std::string message;
};

// The process-wide registry of long-lived components, by unique text key.
//
// Add, Remove and Clear belong to the main thread; lookups may come from any thread. Entries
// are weak: an object that has been destroyed reads as none, and its key may be taken again.
class Singleton {
  public:
    Singleton() = delete;

    // Stores `value` under `key` unless a live object is already there (never replaced).
    static bool Add(const std::string& key, WeakRef<Component> value);
    static void Remove(const std::string& key);
    // Forgets every entry (tests, an engine restart).
    static void Clear();

    // The object under `key`; none when absent. Throws SingletonTypeError when it is not a T.
    template <typename T>
    static T* Get(const std::string& key) {
        Component* found = Find(key);
        if (!found)
            return nullptr;
        if (auto* typed = dynamic_cast<T*>(found))
            return typed;
        throw SingletonTypeError(key, typeid(T), typeid(*found));
    }

    // The earliest registered T; none when no T is registered.
    template <typename T>
    static T* GetFirst() {
        for (Component* c : Snapshot())
            if (auto* typed = dynamic_cast<T*>(c))
                return typed;
        return nullptr;
    }

    // Every registered T, earliest first.
    template <typename T>
    static std::vector<T*> GetAll() {
        std::vector<T*> out;
        for (Component* c : Snapshot())
            if (auto* typed = dynamic_cast<T*>(c))
                out.push_back(typed);
        return out;
    }

  private:
    struct Registration {
        std::string key;
        WeakRef<Component> object;
    };

    static Component* Find(const std::string& key);
    // The live objects in registration order.
    static std::vector<Component*> Snapshot();

    static std::shared_mutex mutex;
    // Kept in registration order; the registry holds a handful of entries.
    static std::vector<Registration> singletons;
};

}  // namespace tollavex
