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
// constructor copies the configured fields, and remap() points references into the
// cloned tree at their counterparts in the clone. It also gives each class its identity,
// so "is this a T" needs no RTTI (the web build has none).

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

/// A component class's identity: one per class, each pointing at its base class's.
struct ComponentClass {
    const ComponentClass* base;
};

/// Maps originals of a cloned tree to their clones.
class CloneMap {
public:
    void add(const Object* from, Object* to) { pairs_.emplace_back(from, to); }
    void clear() { pairs_.clear(); }
    void reserve(size_t pairs) { pairs_.reserve(pairs); }
    /// The clone's counterpart of `p`, or `p` itself when it lies outside the cloned tree.
    template <class T>
    T* map(T* p) const {
        for (auto& [from, to] : pairs_)
            if (from == p) return static_cast<T*>(to);
        return p;
    }
    template <class T>
    Ref<T> map(const Ref<T>& r) const {
        return r ? Ref<T>(map(r.get())) : r;
    }
    Transform* mapTransform(Transform* t) const;

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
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

    virtual std::unique_ptr<Component> clone() const = 0;
    /// Bytes an instance takes, for sizing a scene's reserved storage.
    virtual size_t storageSize() const = 0;
    /// The class's slot in the world's lists of enabled components.
    virtual size_t typeSlot() const = 0;
    virtual void remap(const CloneMap&) {}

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
public:
    using Base::Base;
    static constexpr ComponentClass kClass{&Base::kClass};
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
