#pragma once
// Which meshes the fog hides wholly, so that the mesh pass need not send them.
//
// Past the fog's end a lit surface takes the fog's colour all over, and the fog's colour is
// the sky's at the horizon, which is what the sky shows below the eye: an opaque mesh wholly
// past the fog's end and below the eye changes no pixel by being drawn, unless it stands in
// front of something with light of its own (an emissive or unlit material: a lamp's head
// glows through the fog). Those are gathered first, each as its extent on the screen and
// how far from the eye it reaches; a mesh whose extent meets one that reaches past the
// mesh's nearest point is drawn. Transparent meshes are always drawn.
//
// The buffer of lights is reused, so a frame allocates nothing once it has grown.

#include <vector>

#include "engine/core/Math.h"

namespace weave {

struct Material;

class FogCulling {
public:
    /// A frame begins: the eye, its view-projection and the distance where the fog ends.
    void begin(Vec3 eye, const Mat4& viewProjection, float fogEnd);
    /// Light of its own (emission, unlit), which shows through the fog.
    static bool givesLight(const Material& material);
    /// Something in view that gives light, by its world bounds.
    void addLight(const Bounds& box);
    /// Whether a mesh in view with this material and these world bounds may be left out.
    bool hides(const Bounds& box, const Material& material) const;

private:
    /// A box's extent on the screen, in clip space, and its farthest point from the eye.
    struct Extent {
        Vec2 min, max;
        float reach = 0;
    };
    Extent extentOf(const Bounds& box) const;
    float nearest(const Bounds& box) const;

    Vec3 eye_;
    Mat4 viewProjection_;
    float fogEnd_ = 0;
    std::vector<Extent> lights_;
};

}  // namespace weave
