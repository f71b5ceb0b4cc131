#pragma once
// A body moved by physics (dynamic) or by game code through its transform (kinematic).
//
// Mass properties come from the body's colliders: the centre of mass is the centre of their
// world boxes and the inertia is that of a solid box of the same size, about world axes.
// A body without colliders acts as a unit cube at its position.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace weave {

class Physics;

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    /// Kilograms; a body with no positive mass ignores impulses.
    float mass = 1;
    /// Not moved by physics; game code moves it through the transform.
    bool isKinematic = false;
    bool useGravity = true;
    /// World units per second.
    Vec3 velocity;
    /// Radians per second about a world axis (its direction), right-handed.
    Vec3 angularVelocity;
    /// Linear damping, per second.
    float drag = 0;
    /// Angular damping, per second.
    float angularDrag = 0.05f;

    /// Impulse (mass times velocity change) through the centre of mass.
    void AddForce(Vec3 impulse);
    /// Impulse applied at a world point: moves the body and spins it about its centre of mass.
    void AddForceAtPosition(Vec3 impulse, Vec3 worldPoint);
    /// Angular impulse about world axes.
    void AddTorque(Vec3 torqueImpulse);

    /// World-space centre of the body's colliders (its position when it has none).
    Vec3 worldCenterOfMass() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    /// Box around the colliders that this body carries, active ones only.
    Bounds massBox() const;
    /// Inverse inertia about world axes, applied per component.
    Vec3 inverseInertia(const Bounds& box) const;
    float inverseMass() const { return mass > 0 ? 1.0f / mass : 0.0f; }

    /// Touched a solid collider during the current step.
    bool inContact_ = false;
};

}  // namespace weave
