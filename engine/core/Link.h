#pragma once
// A component's reference into the scene, declared so that a clone cannot miss it.
//
// A template's component that refers to an object of its own tree (a label of its panel, the
// collider on its object) must, once cloned, refer to the clone's counterpart, not to the
// template's. A field that does declares itself as Linked and names its component:
//
//     weave::Link<weave::Label> scoreTxt{this};              // a weak reference (Ref)
//     weave::Linked<weave::Rigidbody*> rigid{this};           // a plain pointer
//     weave::Linked<std::vector<weave::SceneObject*>> characters{this};   // a list of them
//
// and World::clone points it into the clone after copying the tree; a reference that lies
// outside the cloned tree (another template, a service) is kept. How: the field enters its
// offset and its remap step into its class's LinkTable when an object of the class is built;
// copies, which is what cloning makes, only copy the value. A Linked field holds exactly what
// it wraps and nothing more, so a component is as large as it was with plain fields. There is
// no default constructor: a field without `{this}` does not compile. A plain pointer field
// left undeclared is what tests/game/CloneLinksTest.cpp catches.

#include <cstddef>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace weave {

namespace linked {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

/// One reference or a list of them, pointed into the clone.
template <class F>
void remapValue(F& value, const CloneMap& map) {
    if constexpr (std::is_pointer_v<F> || IsRef<F>::value) {
        value = map.map(value);
    } else {
        for (auto& item : value) remapValue(item, map);
    }
}

}  // namespace linked

/// The value part: a pointer is held, a class type (Ref, a vector) is derived from, so the
/// field reads as what it wraps.
template <class F, bool = std::is_pointer_v<F>>
class LinkedValue : public F {
public:
    LinkedValue() = default;
    using F::F;
    F& value() { return *this; }
};

template <class F>
class LinkedValue<F, true> {
public:
    F& value() { return ptr_; }
    operator F() const { return ptr_; }
    F operator->() const { return ptr_; }
    std::remove_pointer_t<F>& operator*() const { return *ptr_; }

private:
    F ptr_ = nullptr;
};

template <class F>
class Linked : public LinkedValue<F> {
public:
    /// Enters the field into its component class's LinkTable; `owner` is the component the
    /// field is a member of (write `{this}`).
    template <class Owner>
    explicit Linked(Owner* owner) {
        static_assert(std::is_base_of_v<Component, Owner>, "a Linked field belongs to a component");
        static_assert(std::is_same_v<typename Owner::ClassOwner, Owner>,
                      "a component with Linked fields derives from ComponentOf (its own class identity)");
        const auto* self = reinterpret_cast<const std::byte*>(this);
        const auto* start = reinterpret_cast<const std::byte*>(owner);
        // Only a member of the component itself can be found again in its copies.
        if (self < start || self + sizeof(*this) > start + sizeof(Owner)) std::abort();
        const auto* base = reinterpret_cast<const std::byte*>(static_cast<const Component*>(owner));
        Owner::kClass.links->enter(static_cast<size_t>(self - base), &remapAt);
    }
    Linked(const Linked&) = default;
    Linked& operator=(const Linked&) = default;
    template <class V>
    Linked& operator=(V&& v) {
        this->value() = std::forward<V>(v);
        return *this;
    }

private:
    static void remapAt(void* field, const CloneMap& map) {
        linked::remapValue(static_cast<Linked*>(field)->value(), map);
    }
};

/// The common case: a weak reference to a scene object or component.
template <class T>
using Link = Linked<Ref<T>>;

}  // namespace weave
