#include "engine/core/World.h"

// Under construction: filled in by the owner of this scene.
void buildUpgradeScene(weave::World&) {}
