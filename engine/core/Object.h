#pragma once
// Base of everything the scene owns, and weak references to it.
//
// A destroyed object must read as "unset" to whoever still holds a reference (a manager's
// Instance pointing at a destroyed component counts as none). Every object carries a
// shared liveness token; Ref<T> keeps the token, so it can tell a dead object from a live
// one after the object's memory is gone.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/ObjectStorage.h"

namespace weave {

class World;

// Objects and their tokens live in ObjectStorage: a clone made during play takes its memory
// from what the scene reserved, not from the heap.
class Object : public InObjectStorage {
public:
    Object() : life_(newToken()) {}
    Object(const Object&) : life_(newToken()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *life_ = false; }

    bool isDestroyed() const { return !*life_; }
    const std::shared_ptr<bool>& lifeToken() const { return life_; }

protected:
    void markDestroyed() { *life_ = false; }

private:
    static std::shared_ptr<bool> newToken() {
        return std::allocate_shared<bool>(StorageAllocator<bool>{}, true);
    }
    std::shared_ptr<bool> life_;
};

/// A weak reference to a scene object or component: reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}

    T* get() const { return (ptr_ && life_ && *life_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    /// The raw pointer even when dead; for identity checks and clone remapping only.
    T* raw() const { return ptr_; }
    /// A reference to `p` kept alive by `life`, the token of the object `p` lies in; for clone
    /// remapping, which knows the token but need not know T.
    static Ref at(T* p, std::shared_ptr<bool> life) {
        Ref r;
        r.ptr_ = p;
        r.life_ = std::move(life);
        return r;
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace weave
