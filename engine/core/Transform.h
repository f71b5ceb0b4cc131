#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the tree of
// children. World values are computed from the chain of parents on each read, so a moved
// parent never leaves a stale child behind.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectStorage.h"

namespace weave {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {
        // Pooled objects get a child or two attached during play (an effect riding on a
        // car); room made now keeps that first attach from allocating mid-run.
        children_.reserve(2);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    /// Degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    /// World rotation as Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    /// World scale ignoring rotation (product of the chain's local scales).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    Vec3 up() const { return rotation().rotate(Vec3::up()); }

    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
    /// Turns by Euler angles about the object's own axes.
    void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * Quat::euler(degrees)); }

    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_[static_cast<size_t>(i)]; }
    const StorageVector<Transform*>& children() const { return children_; }
    Transform* root();
    bool isChildOf(const Transform* other) const;
    /// Direct child with this name, or none.
    Transform* find(const std::string& name) const;

private:
    friend class World;
    friend class SceneObject;
    void detachRaw();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    StorageVector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace weave
