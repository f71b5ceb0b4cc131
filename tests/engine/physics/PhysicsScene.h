#pragma once
// Scene building for the physics tests: boxes with or without bodies, and a component that
// writes down every trigger contact its object is told about.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

enum class Body { None, Kinematic, Dynamic };

/// Records the names of the objects whose colliders entered; runs `onEnter` after recording.
struct ContactLog : weave::ComponentOf<ContactLog> {
    std::vector<std::string> entered;
    std::function<void(weave::Collider&)> onEnter;
    void OnTriggerEnter(weave::Collider& other) override {
        entered.push_back(other.sceneObject().name());
        if (onEnter) onEnter(other);
    }
};

struct Box {
    weave::SceneObject* obj;
    weave::BoxCollider* collider;
    weave::Rigidbody* body;
    ContactLog* log;
};

inline Box makeBox(weave::World& world, const std::string& name, weave::Vec3 position, bool trigger,
                   Body body, weave::Vec3 size = {1, 1, 1}) {
    weave::SceneObject* obj = world.createObject(name);
    obj->transform().setPosition(position);
    auto* collider = obj->addComponent<weave::BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    weave::Rigidbody* rb = nullptr;
    if (body != Body::None) {
        rb = obj->addComponent<weave::Rigidbody>();
        rb->isKinematic = body == Body::Kinematic;
    }
    return {obj, collider, rb, obj->addComponent<ContactLog>()};
}

inline constexpr float kStep = 0.02f;

inline void run(weave::World& world, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.frame(kStep);
}

}  // namespace physics_test
