#pragma once
// A ribbon left behind a moving object: the light trails of the player's car.
//
// Each Update first drops the points older than `time` seconds of game time, then, while
// `emitting`, records the object's world position when it lies more than `minVertexDistance`
// from the last point it recorded. Points live in a ring of `maxPoints` sized once (and again
// only when the setting changes), so frames never allocate; when the ring is full the oldest
// point makes room. While emitting, a renderer joins the newest point to the object's current
// position, so the ribbon never lags behind the car.
//
// A trail needs no parent: detached, it stays in the world and simply stops getting points
// once it stops moving or emitting; at rest its points age out one by one. With
// `autodestruct` its object is destroyed at the end of the frame in which its last point aged
// out, so trails left behind do not pile up.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace weave {

class TrailRenderer : public ComponentOf<TrailRenderer> {
public:
    struct Point {
        Vec3 position;
        /// Game time at which it was recorded, seconds.
        double time = 0;
    };

    /// Seconds of game time a point lives.
    float time = 0.5f;
    /// World units across at the newest point.
    float startWidth = 0.15f;
    /// World units across at the oldest point.
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    /// World units the object must move before a new point is recorded.
    float minVertexDistance = 0.1f;
    int maxPoints = 128;
    /// Destroys the object once every point has aged out.
    bool autodestruct = false;
    /// Shared between copies, as a mesh renderer's shared material is.
    std::shared_ptr<Material> material;

    void Clear();

    // --- for the renderer --------------------------------------------------------------
    std::size_t pointCount() const { return count_; }
    /// Oldest first.
    const Point& point(std::size_t i) const;
    /// 0 for a point recorded now, 1 for one about to age out.
    float normalizedAge(std::size_t i) const;
    float widthAt(float normalizedAge) const { return lerp(startWidth, endWidth, clamp01(normalizedAge)); }
    Color colorAt(float normalizedAge) const { return lerp(startColor, endColor, normalizedAge); }

    void Update() override;
    /// A pooled or re-enabled trail starts over rather than streaking from where it was.
    void OnEnable() override { Clear(); }

private:
    void resizeRing();
    void dropExpired(double now);
    void record(Vec3 position, double now);

    StorageVector<Point> ring_;
    /// Index of the oldest point.
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    Vec3 lastRecorded_;
    /// A point was recorded since the last Clear.
    bool recordedAny_ = false;
};

}  // namespace weave
