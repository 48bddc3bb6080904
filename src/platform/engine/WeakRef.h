#pragma once

#include <memory>

namespace tollavex {

// A weak handle to an engine object: it never keeps the object alive (scenes own their objects)
// and reads as none once the object has been destroyed.
template <typename T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <typename U>
    WeakRef(const std::shared_ptr<U>& p) : target(p) {}
    template <typename U>
    WeakRef(const WeakRef<U>& other) : target(other.Weak()) {}
    // From a live object owned by the engine (components and scene objects).
    WeakRef(T& object) : target(std::static_pointer_cast<T>(object.SharedFromThis())) {}
    WeakRef(T* object) {
        if (object)
            target = std::static_pointer_cast<T>(object->SharedFromThis());
    }

    T* Get() const {
        auto p = target.lock();
        return p ? p.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    std::weak_ptr<T> Weak() const { return target; }
    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const WeakRef& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    std::weak_ptr<T> target;
};

}  // namespace tollavex
