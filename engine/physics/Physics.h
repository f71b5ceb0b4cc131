#pragma once
// Physics: moves dynamic bodies, keeps them out of the solid colliders that physics does not
// move, and reports trigger contacts. World::frame calls step() once per fixed step.
//
// One step, in order:
//   1. integrate each dynamic body: gravity, drag, velocity into position, angular velocity
//      into rotation about its centre of mass
//   2. push each solid collider of a dynamic body out of the solid static and kinematic
//      colliders it overlaps, along the axis of least penetration, with a little bounce,
//      friction and spin damping. The deepest overlap goes first, so a box sliding over the
//      seam between two road boxes is lifted by the one it rests on and does not catch on
//      the next one's side.
//   3. find the trigger contacts that began, then deliver them
//
// Trigger contacts. A contact begins when the world boxes of two enabled colliders start to
// overlap, one of them is a trigger and at least one carries a rigidbody (kinematic
// counts), the two not on the same body. Every component of each side's object is told,
// with the other collider; disabled components too, as in common engines, so that a
// handler can switch a behaviour on in response. A pair that stays overlapping is not told
// again; it has to separate, or one side has to be disabled and enabled again.
//   How: a collider gets an id when it is enabled, never reused. The overlapping pairs are
// kept as sorted id pairs from one step to the next; a pair in this step's list and not in
// the last one's has begun. A re-enabled collider, or a new one at a dead one's address,
// has a new id and so never matches an old pair.
//   Delivery runs over a list made before the first handler, so handlers may deactivate,
// enable or destroy anything. A contact is not delivered any further once either collider
// is no longer active and enabled; colliders enabled during delivery join at the next step.
// The order is fixed: contacts in the order their colliders were enabled, and within a
// contact the solid side (the one entering) before the trigger.
//
// Assumes world-axis boxes (a rotated collider acts as the box around it) and that dynamic
// bodies do not collide with one another. Nothing is allocated per step once the lists
// have grown.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace weave {

class Collider;
class Rigidbody;
class World;

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Room for this many colliders at once (and as many bodies), so the lists do not grow
    /// in the middle of play.
    void reserve(size_t colliders);
    /// One fixed step of `dt` seconds.
    void step(float dt);

private:
    friend class Collider;
    friend class Rigidbody;

    /// One enabled collider as it stands in the current step.
    struct Entry {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        Vec3 lo, hi;  // world box corners
        uint64_t id = 0;
        bool trigger = false;
        /// Solid and carried by a body that physics moves.
        bool dynamicSolid = false;
        /// Solid and never moved by physics: static or on a kinematic or disabled body.
        bool obstacle = false;
    };
    struct Overlap {
        uint64_t a = 0, b = 0;  // ids, a < b
        uint32_t i = 0, j = 0;  // entries of this step
        bool operator<(const Overlap& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool samePair(const Overlap& o) const { return a == o.a && b == o.b; }
    };
    struct Contact {
        Ref<Collider> first;
        Ref<Collider> second;
    };

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);

    void integrateBodies(float dt);
    void gatherColliders();
    void resolveSolids(float dt);
    bool pushOutDeepest(uint32_t i);
    void pushOut(uint32_t i, uint32_t j);
    void findBegunContacts();
    void deliverContacts();
    static void tell(const Ref<Collider>& receiver, const Ref<Collider>& other);

    std::vector<Collider*> colliders_;  // enable order, so ids ascend
    std::vector<Rigidbody*> bodies_;
    uint64_t nextColliderId_ = 1;

    std::vector<Entry> entries_;
    std::vector<uint32_t> triggers_;   // entries that are triggers
    std::vector<uint32_t> obstacles_;  // entries that are obstacles
    std::vector<Overlap> overlaps_;
    std::vector<Overlap> previousOverlaps_;
    std::vector<Contact> begun_;
};

}  // namespace weave
