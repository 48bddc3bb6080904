#include "core/singleton/Singleton.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/engine/FrameScheduler.h"

namespace tollavex {

std::shared_mutex Singleton::mutex;
std::vector<Singleton::Registration> Singleton::singletons;

namespace {

// The object behind `ref` unless it has been destroyed. Only the engine's own thread may read
// the destroyed flag; elsewhere an object that is still in memory counts as present.
Component* Live(const WeakRef<Component>& ref) {
    Component* object = ref.Get();
    if (object && FrameScheduler::Current() && object->IsDestroyed())
        return nullptr;
    return object;
}

}  // namespace

std::string StripTypeName(std::string_view demangledName) {
    std::string withoutArguments;
    int depth = 0;
    for (char c : demangledName) {
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            if (depth > 0)
                --depth;
        } else if (depth == 0) {
            withoutArguments += c;
        }
    }
    size_t scope = withoutArguments.rfind("::");
    return scope == std::string::npos ? withoutArguments : withoutArguments.substr(scope + 2);
}

std::string BareTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return StripTypeName(status == 0 && demangled ? demangled.get() : type.name());
}

SingletonTypeError::SingletonTypeError(const std::string& key, const std::type_info& wanted,
                                       const std::type_info& stored)
    : message("Singleton '" + key + "' holds a " + BareTypeName(stored) + ", not a " +
              BareTypeName(wanted)) {}

bool Singleton::Add(const std::string& key, WeakRef<Component> value) {
    if (!Live(value))
        return false;
    std::unique_lock lock(mutex);
    auto existing = std::find_if(singletons.begin(), singletons.end(),
                                 [&](const Registration& r) { return r.key == key; });
    if (existing != singletons.end()) {
        if (Live(existing->object))
            return false;
        // The holder is gone: the key is free again, and the newcomer goes to the end.
        singletons.erase(existing);
    }
    singletons.push_back({key, std::move(value)});
    return true;
}

void Singleton::Remove(const std::string& key) {
    std::unique_lock lock(mutex);
    std::erase_if(singletons, [&](const Registration& r) { return r.key == key; });
}

void Singleton::Clear() {
    std::unique_lock lock(mutex);
    singletons.clear();
}

Component* Singleton::Find(const std::string& key) {
    std::shared_lock lock(mutex);
    for (const Registration& r : singletons)
        if (r.key == key)
            return Live(r.object);
    return nullptr;
}

std::vector<Component*> Singleton::Snapshot() {
    std::shared_lock lock(mutex);
    std::vector<Component*> out;
    out.reserve(singletons.size());
    for (const Registration& r : singletons)
        if (Component* object = Live(r.object))
            out.push_back(object);
    return out;
}

}  // namespace tollavex
