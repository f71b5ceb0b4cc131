/*
 * Derives world position, rotation and scale by recursing up the parent chain, and converts world
 * values back to local ones when they are set. Nothing is cached, so a read costs time in
 * proportion to depth. setParent() ties this to the scene: it relinks the tree, restores world
 * values if asked, and refreshes components when activity changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"

namespace weave {

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Undo the parent's rotation and scale around its origin.
    Vec3 rel = world - parent_->position();
    Vec3 local = parent_->rotation().inverse().rotate(rel);
    Vec3 s = parent_->lossyScale();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 gives 4 / 2 = 2. An axis with
    // zero parent scale cannot be inverted and becomes 0.
    localPosition_ = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
                      s.z != 0 ? local.z / s.z : 0};
}

Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat world) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Unlinks only: local values stay as they are and no activity refresh follows.
void Transform::detachRaw() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // isChildOf() walks through all ancestors, so this refusal keeps the tree free of cycles,
    // which would make the recursive reads endless.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    // Read before detachRaw(), since these depend on the old parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scl = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    detachRaw();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        localScale_ = {ps.x != 0 ? scl.x / ps.x : scl.x, ps.y != 0 ? scl.y / ps.y : scl.y,
                       ps.z != 0 ? scl.z / ps.z : scl.z};
    }
    if (wasActive != owner_->activeInHierarchy()) owner_->refreshActivity();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::find(const std::string& name) const {
    for (Transform* c : children_)
        if (c->owner_->name() == name) return c;
    return nullptr;
}

}  // namespace weave
