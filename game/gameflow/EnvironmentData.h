#pragma once
// One ground environment: side-ground objects for each side of the road and the colour the
// shared ground material takes while it is current. A plain value, copied whole.
//
// The game controller keeps two lists of these, indexed alike: the scene's environments
// (templates and colours) and, built at run setup, the pools of grounds cloned for each.

#include <vector>

#include "engine/core/Math.h"

namespace weave {
class SceneObject;
}

struct EnvironmentData {
    std::vector<weave::SceneObject*> listLeftGround;
    std::vector<weave::SceneObject*> listRightGround;
    weave::Color groundColor = weave::Color::clear();
};
