#pragma once
// A component is behaviour attached to a scene object. The world calls it at fixed points:
//
//   Awake        once, when its object is first active in the scene (inside the clone,
//                addComponent or setActive call that makes it so)
//   OnEnable     each time it becomes active and enabled in the scene (at once)
//   OnDisable    each time it stops being so (at once); its routines end with it
//   Start        once, at the start of the next per-frame pass after its first enable
//   Update       every frame after Start, in execution order
//   OnTriggerEnter  when a trigger contact with another collider begins
//   OnDestroy    when it is destroyed, if Awake ever ran
//
// Subclasses derive from ComponentOf<Self>, which gives them cloning by copy: the copy
// constructor copies the configured fields, and every field declared as a Linked reference
// (Link.h) is then pointed at its counterpart in the clone. It also gives each class its
// identity, so "is this a T" needs no RTTI (the web build has none).

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace weave {

class Collider;
class SceneObject;
class Transform;
class World;

/// A small number for each component class, so the world can keep one list per class.
size_t nextComponentTypeSlot();
template <class T>
size_t componentTypeSlot() {
    static const size_t slot = nextComponentTypeSlot();
    return slot;
}

class CloneMap;

/// Where a class's Linked fields lie in its objects, and how each remaps itself. Filled by the
/// first object of the class to be built (each Linked field enters itself as it is made) and
/// the same for every later one: a description of the class's layout, not state.
class LinkTable {
public:
    static constexpr size_t kCapacity = 64;
    using RemapFn = void (*)(void* field, const CloneMap& map);
    struct Entry {
        size_t offset;  // from the object's Component base
        RemapFn remap;
    };
    void enter(size_t offset, RemapFn remap);
    const Entry* begin() const { return entries_; }
    const Entry* end() const { return entries_ + count_; }

private:
    Entry entries_[kCapacity] = {};
    size_t count_ = 0;
};

/// A component class's identity: one per class, each pointing at its base class's, with the
/// class's own Linked fields.
struct ComponentClass {
    const ComponentClass* base;
    LinkTable* links = nullptr;
};

/// Maps originals of a cloned tree to their clones: every scene object and component of the
/// tree, by the bytes it takes, so that an address anywhere inside one (a transform, a member)
/// maps to the same place in its copy. Works on addresses alone, so a reference to a class
/// seen only by name maps as well as any.
class CloneMap {
public:
    void add(const Object* from, Object* to, size_t bytes) { pairs_.push_back({from, to, bytes}); }
    void clear() { pairs_.clear(); }
    void reserve(size_t pairs) { pairs_.reserve(pairs); }
    /// The clone's counterpart of `p`, or `p` itself when it lies outside the cloned tree.
    template <class T>
    T* map(T* p) const {
        return static_cast<T*>(mapAddress(const_cast<void*>(static_cast<const void*>(p)), nullptr));
    }
    /// A live reference into the tree becomes one to the clone's counterpart; any other stays.
    template <class T>
    Ref<T> map(const Ref<T>& r) const {
        T* p = r.get();
        Object* into = nullptr;
        void* q = p ? mapAddress(const_cast<void*>(static_cast<const void*>(p)), &into) : nullptr;
        return into ? Ref<T>::at(static_cast<T*>(q), into->lifeToken()) : r;
    }

private:
    struct Pair {
        const Object* from;
        Object* to;
        size_t bytes;
    };
    /// `p` moved into the clone, and the clone's object it lies in (none when outside).
    void* mapAddress(void* p, Object** into) const;
    std::vector<Pair> pairs_;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    /// Enabled, on an object active in the scene, and not destroyed.
    bool isActiveAndEnabled() const { return inSceneEnabled_; }

    /// Lower runs earlier in each per-frame pass; ties keep creation order.
    virtual int executionOrder() const { return 0; }
    /// When this component joined its world (added, or cloned): lower is earlier.
    uint64_t creationOrder() const { return sequence_; }

    virtual std::unique_ptr<Component> clone() const = 0;
    /// Bytes an instance takes, for sizing a scene's reserved storage.
    virtual size_t storageSize() const = 0;
    /// The class's slot in the world's lists of enabled components.
    virtual size_t typeSlot() const = 0;
    /// Points every Linked field of this copy (its own class's and its bases') into the clone.
    void remapLinks(const CloneMap& map);

    static constexpr ComponentClass kClass{nullptr};
    /// The class that declared the kClass a class carries: `is` refuses, when compiled, a class
    /// that only inherited one (it would answer for its base).
    using ClassOwner = Component;
    /// The identity of this component's most derived class.
    virtual const ComponentClass& componentClass() const = 0;

    /// True when this component is a T: of class T or of a class derived from it.
    template <class T>
    bool is() const {
        static_assert(std::is_same_v<typename T::ClassOwner, T>,
                      "a component class derives from ComponentOf or declares its own kClass");
        for (const ComponentClass* c = &componentClass(); c; c = c->base)
            if (c == &T::kClass) return true;
        return false;
    }
    /// This component as a T, or null when it is not one (as dynamic_cast answers).
    template <class T>
    T* as() {
        return is<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* as() const {
        return is<T>() ? static_cast<const T*>(this) : nullptr;
    }

    /// Whether Start has run (it runs in the first per-frame pass after the component is enabled).
    bool hasStarted() const { return started_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnDestroy() {}

    /// Whether its Start has run (it runs before the component's first frame).
    bool started() const { return started_; }

    /// Runs the routine up to its first wait inside this call.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);

private:
    friend class World;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool inSceneEnabled_ = false;
    bool queuedForStart_ = false;
    uint64_t sequence_ = 0;
};

/// Gives a component class its identity. ComponentOf builds on it; an abstract class between
/// Component and the classes made from it (Collider) derives from it directly.
template <class Self, class Base = Component>
class ComponentClassOf : public Base {
    static inline LinkTable linkTable_;

public:
    using Base::Base;
    static constexpr ComponentClass kClass{&Base::kClass, &linkTable_};
    using ClassOwner = Self;
};

template <class Derived, class Base = Component>
class ComponentOf : public ComponentClassOf<Derived, Base> {
public:
    using ComponentClassOf<Derived, Base>::ComponentClassOf;
    const ComponentClass& componentClass() const override { return ComponentClassOf<Derived, Base>::kClass; }
    std::unique_ptr<Component> clone() const override {
        static_assert(alignof(Derived) <= ObjectStorage::kGrain, "components live in ObjectStorage");
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    size_t storageSize() const override { return sizeof(Derived); }
    size_t typeSlot() const override { return componentTypeSlot<Derived>(); }
};

}  // namespace weave
