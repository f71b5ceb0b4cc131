#pragma once
// Base of the collider components: a world-space box that takes part in physics while the
// collider is active and enabled in the scene.
//
// A collider registers with the world's Physics when it is enabled and leaves when it is
// disabled, so colliders of inactive objects never touch anything, and each enable starts
// with no contacts at all (a collider switched off and on meets its neighbours afresh).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace weave {

class Physics;
class Rigidbody;

class Collider : public ComponentClassOf<Collider> {
public:
    Collider() = default;
    /// Copies the configuration; the clone registers on its own enable.
    Collider(const Collider& o) : ComponentClassOf(o), isTrigger(o.isTrigger) {}

    /// Reports contacts instead of being solid.
    bool isTrigger = false;

    /// World-space axis-aligned box.
    virtual Bounds bounds() const = 0;
    /// The Rigidbody on this object or the nearest parent; none for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// False when there is nothing to collide with (a mesh collider without a mesh).
    virtual bool hasShape() const { return true; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    /// Set while registered; never reused, so a re-enabled collider is a new party to contacts.
    uint64_t contactId_ = 0;
};

}  // namespace weave
