#pragma once
// One track segment (the root of the segment tree). When laid it places its load on its
// lane points, one object a frame: traffic cars first, then at most one money pack and one
// health pack, never two on the same lane point. A "Respawn" contact switches it off.
//
// Template contract: `paths` are child markers, the first of which renders a mesh whose
// length along z bounds how far a car is moved from its lane point; a trigger collider on
// the root for the "Respawn" contact; the solid colliders are children of the root, which
// carries the tag "Finish", so that the recycler lays the next segment when it passes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"

namespace weave {
class Collider;
class Transform;
}  // namespace weave

class PathController : public weave::ComponentOf<PathController> {
public:
    /// The lane points, in order.
    weave::Linked<weave::StorageVector<weave::Transform*>> paths{this};
    /// World positions of the lane points still free during the current placement.
    weave::StorageVector<weave::Vec3> listPos;

    /// Collects the lane points where the segment now lies and starts the placement.
    void CreateObjects(int carNumber, float coinFrequency, float healthFrequency);
    weave::Routine CreatingObjects(int carNumber, float coinFrequency, float healthFrequency);

    void OnTriggerEnter(weave::Collider& other) override;

private:
    /// Draws a free lane point, removes it from `listPos` and returns it.
    weave::Vec3 TakeLanePoint();
};
