#pragma once
// The props of the side grounds, one function each. A prop stands on y = 0 at the origin of
// the builder's current placement; `rng` varies its proportions and shades, so a layout's
// seed decides everything.

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/art/MeshBuilder.h"

namespace art::props {

// countryside
/// A trunk under one or two leafy blobs; `height` to the top of the canopy.
void roundTree(MeshBuilder& b, weave::Random& rng, float height);
void bush(MeshBuilder& b, weave::Random& rng, float size);
/// A post-and-rail fence along z from z0 to z1, at x = 0.
void fence(MeshBuilder& b, float z0, float z1);
/// A red barn with a gable roof, its door facing -x.
void barn(MeshBuilder& b, weave::Random& rng);
void hayBale(MeshBuilder& b);

// desert
void rock(MeshBuilder& b, weave::Random& rng, float size);
void cactus(MeshBuilder& b, weave::Random& rng, float height);
/// A flat-topped rock hill about `size` across.
void mesa(MeshBuilder& b, weave::Random& rng, float size);

// snow
void pine(MeshBuilder& b, weave::Random& rng, float height);
void drift(MeshBuilder& b, weave::Random& rng, float size);
/// Looks towards -x, where the road is.
void snowman(MeshBuilder& b);

// city
/// A block of `size` (x, y, z), standing on y = 0 and centred on x and z, with windows on
/// every side but the one facing +x, away from the road; some of them lit.
void building(MeshBuilder& b, weave::Random& rng, weave::Vec3 size);

}  // namespace art::props
