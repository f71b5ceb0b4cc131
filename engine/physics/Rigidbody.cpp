#include "engine/physics/Rigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace weave {

namespace {

/// Adds the boxes of `obj`'s colliders that `body` carries, then its children's; a child
/// with a body of its own carries its own subtree.
void encapsulateColliders(const SceneObject& obj, const Rigidbody& body, Bounds& box, bool& any) {
    for (const auto& comp : obj.components()) {
        const auto* c = comp->as<Collider>();
        if (!c || !c->isActiveAndEnabled() || !c->hasShape() || c->attachedRigidbody() != &body) continue;
        Bounds b = c->bounds();
        if (any) {
            box.encapsulate(b);
        } else {
            box = b;
            any = true;
        }
    }
    for (const Transform* child : obj.transform().children()) {
        const SceneObject& o = child->sceneObject();
        if (!o.getComponent<Rigidbody>()) encapsulateColliders(o, body, box, any);
    }
}

}  // namespace

void Rigidbody::OnEnable() { world().physics().addBody(*this); }

void Rigidbody::OnDisable() { world().physics().removeBody(*this); }

Bounds Rigidbody::massBox() const {
    Bounds box;
    bool any = false;
    encapsulateColliders(sceneObject(), *this, box, any);
    return any ? box : Bounds{transform().position(), {0.5f, 0.5f, 0.5f}};
}

Vec3 Rigidbody::worldCenterOfMass() const { return massBox().center; }

Vec3 Rigidbody::inverseInertia(const Bounds& box) const {
    // Solid box: I = m (b^2 + c^2) / 12 about each axis, from the full sizes b and c.
    Vec3 s = box.size();
    Vec3 i = Vec3{s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y} * (mass / 12.0f);
    auto inv = [](float v) { return v > 1e-12f ? 1.0f / v : 0.0f; };
    return {inv(i.x), inv(i.y), inv(i.z)};
}

void Rigidbody::AddForce(Vec3 impulse) { velocity += impulse * inverseMass(); }

void Rigidbody::AddForceAtPosition(Vec3 impulse, Vec3 worldPoint) {
    Bounds box = massBox();
    velocity += impulse * inverseMass();
    angularVelocity += scale(inverseInertia(box), cross(worldPoint - box.center, impulse));
}

void Rigidbody::AddTorque(Vec3 torqueImpulse) {
    angularVelocity += scale(inverseInertia(massBox()), torqueImpulse);
}

}  // namespace weave
