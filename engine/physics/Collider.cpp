/*
 * Ties a collider's enabled span to its registration with the world's Physics.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace weave {

// Looked up again each physics step, so reparenting needs no notice.
Rigidbody* Collider::attachedRigidbody() const { return sceneObject().getComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { world().physics().addCollider(*this); }

void Collider::OnDisable() { world().physics().removeCollider(*this); }

}  // namespace weave
