#pragma once
// A traffic car. Pooled: the spawner places and activates it, then calls StartMoving. It
// waits until the vehicle comes near, drives ahead along +z, and when the vehicle touches
// it is thrown by physics, flashes, catches fire and costs the vehicle health.
//
// Template contract: a trigger MeshCollider, a kinematic Rigidbody and a MeshRenderer on
// the car itself and no child objects (the one child a car may get is its fire effect).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace weave {
class Collider;
class MeshCollider;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace weave

class CarController : public weave::ComponentOf<CarController> {
public:
    /// Damage dealt on contact is drawn from [minDamage, maxDamage].
    float minDamage = 5;
    float maxDamage = 10;
    weave::Linked<weave::Rigidbody*> rigid{this};
    weave::Linked<weave::MeshCollider*> meshCollider{this};
    weave::Linked<weave::MeshRenderer*> render{this};
    /// Captured once, when `render` is first fetched.
    std::shared_ptr<weave::Texture> mainTexture;
    weave::Color originalColor = weave::Color::white();
    /// The vehicle has hit this car; cleared by Reset.
    bool isImpact = false;

    /// `speed` in world units per second; the car starts once the vehicle is within
    /// `minDistance` world units.
    void StartMoving(float speed, float minDistance);
    /// Detaches and switches off the fire effect, restores the colour, deactivates the car.
    void DisableObject();

    weave::Routine Reset();
    weave::Routine Flashing();
    weave::Routine HandleImpact(weave::Transform* player);
    weave::Routine Moving(float speed, float minDistance);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(weave::Collider& other) override;

private:
    /// Own rigid body, collider and renderer, and the look captured with the renderer;
    /// also called by a contact that comes before the first reset has run.
    void FetchOwnComponents();
    /// The look is captured once, at the first reset, also when the scene supplied the
    /// renderer already (a template that sets `render` would otherwise restore no texture).
    bool lookCaptured_ = false;
};
