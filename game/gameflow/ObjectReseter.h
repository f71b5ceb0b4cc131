#pragma once
// The recycler: a trigger volume that keeps its distance behind the vehicle while playing
// and deactivates whatever it touches, which hands the object back to its pool. Passing a
// track segment (a collider under a root tagged "Finish") lays the next one first.
//
// Scene contract: a trigger collider and a kinematic Rigidbody on the recycler itself,
// placed behind the vehicle's start.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace weave {
class Collider;
}

class ObjectReseter : public weave::ComponentOf<ObjectReseter> {
public:
    /// The parent object handled last: further colliders of it are ignored.
    weave::Ref<weave::SceneObject> currentObject;
    /// World units along z to the vehicle, measured before the first frame.
    float originalZDistance = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(weave::Collider& other) override;
};
