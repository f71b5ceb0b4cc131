#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/WorldServices.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace weave {

namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};
/// Share of the closing speed returned as bounce.
constexpr float kRestitution = 0.2f;
/// Slower impacts (world units per second) do not bounce, so that resting bodies settle.
constexpr float kBounceThreshold = 1.0f;
/// Coulomb friction: tangential speed lost per unit of normal speed change.
constexpr float kFriction = 0.6f;
/// Spin damping while touching, per second.
constexpr float kContactSpinDamping = 8.0f;
/// Overlaps thinner than this (world units) are touching, not penetrating.
constexpr float kSlop = 1e-5f;
/// Push-outs per collider and step; more only matters in corners of several boxes.
constexpr int kMaxPushes = 4;

float component(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vec3 unitAxis(int axis, float sign) {
    return axis == 0 ? Vec3{sign, 0, 0} : (axis == 1 ? Vec3{0, sign, 0} : Vec3{0, 0, sign});
}

/// Depth of overlap along each axis; negative where the boxes are apart.
Vec3 overlapDepth(Vec3 lo0, Vec3 hi0, Vec3 lo1, Vec3 hi1) {
    return {std::min(hi0.x, hi1.x) - std::max(lo0.x, lo1.x), std::min(hi0.y, hi1.y) - std::max(lo0.y, lo1.y),
            std::min(hi0.z, hi1.z) - std::max(lo0.z, lo1.z)};
}

/// As Bounds::intersects: boxes that touch overlap.
bool touches(Vec3 lo0, Vec3 hi0, Vec3 lo1, Vec3 hi1) {
    return lo0.x <= hi1.x && hi0.x >= lo1.x && lo0.y <= hi1.y && hi0.y >= lo1.y && lo0.z <= hi1.z &&
           hi0.z >= lo1.z;
}

bool penetrates(Vec3 depth) { return depth.x > kSlop && depth.y > kSlop && depth.z > kSlop; }

bool alive(const Ref<Collider>& c) { return c && c->isActiveAndEnabled(); }

}  // namespace

Owned<Physics> makePhysics(World& world) { return std::make_unique<Physics>(world); }
void stepPhysics(Physics& physics, float dt) { physics.step(dt); }
void reservePhysics(Physics& physics, size_t colliders) { physics.reserve(colliders); }
bool isCollider(const Component& component) { return component.is<Collider>(); }

Physics::Physics(World&) {
    // Room for a busy scene up front: the lists would otherwise grow the first time more
    // colliders are awake at once than ever before, in the middle of play.
    reserve(512);
}

void Physics::reserve(size_t colliders) {
    for (auto* list : {&triggers_, &obstacles_}) list->reserve(colliders);
    colliders_.reserve(colliders);
    bodies_.reserve(colliders);
    entries_.reserve(colliders);
    overlaps_.reserve(colliders);
    previousOverlaps_.reserve(colliders);
    begun_.reserve(colliders);
}

Physics::~Physics() = default;

// --- registration ---------------------------------------------------------------------------

void Physics::addCollider(Collider& c) {
    if (c.contactId_ != 0) return;
    c.contactId_ = nextColliderId_++;
    colliders_.push_back(&c);
}

void Physics::removeCollider(Collider& c) {
    // Erase in place: the enable order is the contact order.
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it != colliders_.end()) colliders_.erase(it);
    c.contactId_ = 0;
}

void Physics::addBody(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void Physics::removeBody(Rigidbody& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it != bodies_.end()) bodies_.erase(it);
}

// --- step -----------------------------------------------------------------------------------

void Physics::step(float dt) {
    integrateBodies(dt);
    gatherColliders();
    resolveSolids(dt);
    findBegunContacts();
    deliverContacts();
}

void Physics::integrateBodies(float dt) {
    for (Rigidbody* b : bodies_) {
        b->inContact_ = false;
        if (b->isKinematic) {
            // Game code moves a kinematic body; leftover motion from a dynamic spell must not
            // add to the next push once it turns dynamic again (a pooled car reused after a hit).
            b->velocity = {};
            b->angularVelocity = {};
            continue;
        }
        if (b->useGravity) b->velocity += kGravity * dt;
        // Implicit damping: stable for any drag, never reverses the motion.
        b->velocity *= 1.0f / (1.0f + std::max(0.0f, b->drag) * dt);
        b->angularVelocity *= 1.0f / (1.0f + std::max(0.0f, b->angularDrag) * dt);

        Transform& t = b->transform();
        float spin = b->angularVelocity.length();
        if (spin > 0) {
            // Turn about the centre of mass, which may sit off the object's origin.
            Vec3 com = b->worldCenterOfMass();
            Quat turn = Quat::axisAngle(b->angularVelocity / spin, spin * dt * kRad2Deg);
            Vec3 offset = turn.rotate(t.position() - com);
            t.setRotation(turn * t.rotation());
            t.setPosition(com + b->velocity * dt + offset);
        } else {
            t.translate(b->velocity * dt);
        }
    }
}

void Physics::gatherColliders() {
    entries_.clear();
    triggers_.clear();
    obstacles_.clear();
    for (Collider* c : colliders_) {
        if (!c->hasShape()) continue;
        Entry e;
        e.collider = c;
        e.body = c->attachedRigidbody();
        Bounds box = c->bounds();
        e.lo = box.min();
        e.hi = box.max();
        e.id = c->contactId_;
        e.trigger = c->isTrigger;
        bool moved = e.body && e.body->isActiveAndEnabled() && !e.body->isKinematic;
        e.dynamicSolid = !e.trigger && moved;
        e.obstacle = !e.trigger && !moved;
        auto index = static_cast<uint32_t>(entries_.size());
        if (e.trigger) triggers_.push_back(index);
        if (e.obstacle) obstacles_.push_back(index);
        entries_.push_back(e);
    }
}

// --- solid contacts -------------------------------------------------------------------------

void Physics::resolveSolids(float dt) {
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].dynamicSolid) continue;
        int pushes = 0;
        while (pushes < kMaxPushes && pushOutDeepest(i)) ++pushes;
    }
    float damping = 1.0f / (1.0f + kContactSpinDamping * dt);
    for (Rigidbody* b : bodies_)
        if (b->inContact_) b->angularVelocity *= damping;
}

bool Physics::pushOutDeepest(uint32_t i) {
    const Entry& a = entries_[i];
    uint32_t best = 0;
    float bestVolume = 0;
    for (uint32_t j : obstacles_) {
        const Entry& b = entries_[j];
        Vec3 d = overlapDepth(a.lo, a.hi, b.lo, b.hi);
        if (!penetrates(d)) continue;
        float volume = d.x * d.y * d.z;
        if (volume > bestVolume) {
            bestVolume = volume;
            best = j;
        }
    }
    if (bestVolume <= 0) return false;
    pushOut(i, best);
    return true;
}

void Physics::pushOut(uint32_t i, uint32_t j) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    Rigidbody& body = *a.body;

    // 1. Separate along the axis of least penetration, away from the obstacle's centre.
    Vec3 depth = overlapDepth(a.lo, a.hi, b.lo, b.hi);
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (component(depth, k) < component(depth, axis)) axis = k;
    float sign = component(a.lo + a.hi, axis) >= component(b.lo + b.hi, axis) ? 1.0f : -1.0f;
    Vec3 normal = unitAxis(axis, sign);
    Vec3 shift = normal * component(depth, axis);
    body.transform().translate(shift);
    for (Entry& e : entries_)
        if (e.body == &body) {
            e.lo += shift;
            e.hi += shift;
        }
    body.inContact_ = true;

    // 2. Stop the approach, with a bounce for hard hits, and rub off tangential speed.
    float closing = dot(body.velocity, normal);
    if (closing >= 0) return;
    Vec3 tangential = body.velocity - normal * closing;
    float bounce = -closing > kBounceThreshold ? kRestitution : 0.0f;
    float normalChange = -closing * (1.0f + bounce);
    float slide = tangential.length();
    float rub = kFriction * normalChange;
    tangential = slide > rub ? tangential * ((slide - rub) / slide) : Vec3{};
    body.velocity = tangential + normal * (-closing * bounce);
}

// --- trigger contacts -----------------------------------------------------------------------

void Physics::findBegunContacts() {
    // 1. Every qualifying pair that overlaps now. Each has a trigger side, so only pairs
    //    with a trigger are tried; two triggers are tried once.
    overlaps_.clear();
    for (uint32_t t : triggers_) {
        const Entry& p = entries_[t];
        for (uint32_t k = 0; k < entries_.size(); ++k) {
            const Entry& q = entries_[k];
            if (k == t || (q.trigger && k < t)) continue;
            if (!p.body && !q.body) continue;
            if (p.body == q.body) continue;
            if (!touches(p.lo, p.hi, q.lo, q.hi)) continue;
            if (p.id < q.id)
                overlaps_.push_back({p.id, q.id, t, k});
            else
                overlaps_.push_back({q.id, p.id, k, t});
        }
    }
    std::sort(overlaps_.begin(), overlaps_.end());

    // 2. Pairs absent from the last step began now.
    begun_.clear();
    auto last = previousOverlaps_.begin();
    for (const Overlap& o : overlaps_) {
        while (last != previousOverlaps_.end() && *last < o) ++last;
        if (last != previousOverlaps_.end() && last->samePair(o)) continue;
        Collider* p = entries_[o.i].collider;
        Collider* q = entries_[o.j].collider;
        if (p->isTrigger && !q->isTrigger) std::swap(p, q);
        begun_.push_back({Ref<Collider>(p), Ref<Collider>(q)});
    }
    std::swap(previousOverlaps_, overlaps_);
}

void Physics::deliverContacts() {
    for (const Contact& c : begun_) {
        tell(c.first, c.second);
        tell(c.second, c.first);
    }
    begun_.clear();
}

void Physics::tell(const Ref<Collider>& receiver, const Ref<Collider>& other) {
    if (!alive(receiver) || !alive(other)) return;
    SceneObject& obj = receiver->sceneObject();
    // Components added by a handler were not there when the contact began.
    size_t count = obj.components().size();
    for (size_t k = 0; k < count; ++k) {
        if (!alive(receiver) || !alive(other)) return;
        Component& comp = *obj.components()[k];
        if (!comp.isDestroyed()) comp.OnTriggerEnter(*other);
    }
}

}  // namespace weave
